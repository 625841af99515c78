// The progress gauge: filled fraction and percentage.
#include "shell/Gauge.h"

#include <QPainter>
#include <algorithm>

namespace {

// The gauge repaints at most this often: a sweep moves it on every column, and a repaint
// per column would cost more than the model steps of a small column.
constexpr int RepaintIntervalMs = 20;

}

Gauge::Gauge(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_repaintLater.setSingleShot(true);
    connect(&m_repaintLater, &QTimer::timeout, this, [this] { repaintChanges(); });
}

void Gauge::setMinValue(int value)
{
    m_minValue = value;
    showChanges();
}

void Gauge::setMaxValue(int value)
{
    m_maxValue = value;
    showChanges();
}

void Gauge::setProgress(int value)
{
    m_progress = value;
    showChanges();
}

long long Gauge::span() const
{
    return static_cast<long long>(m_maxValue) - m_minValue;
}

long long Gauge::done() const
{
    return std::clamp(static_cast<long long>(m_progress) - m_minValue, 0LL, std::max(span(), 0LL));
}

double Gauge::fraction() const
{
    return span() > 0 ? static_cast<double>(done()) / static_cast<double>(span()) : 0;
}

int Gauge::percentage() const
{
    return span() > 0 ? static_cast<int>(done() * 100 / span()) : 0;
}

QSize Gauge::sizeHint() const
{
    return {260, fontMetrics().height() + 10};
}

int Gauge::filledWidth() const
{
    return static_cast<int>(fraction() * std::max(0, width() - 2));
}

void Gauge::showChanges()
{
    if (percentage() == m_shownPercentage && filledWidth() == m_shownWidth)
        return;
    if (m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < RepaintIntervalMs) {
        if (!m_repaintLater.isActive())
            m_repaintLater.start(RepaintIntervalMs - static_cast<int>(m_sinceRepaint.elapsed()));
        return;
    }
    repaintChanges();
}

void Gauge::repaintChanges()
{
    m_shownPercentage = percentage();
    m_shownWidth = filledWidth();
    m_sinceRepaint.start();
    update();
}

void Gauge::resizeEvent(QResizeEvent* event)
{
    m_shownWidth = filledWidth();
    QWidget::resizeEvent(event);
}

void Gauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), palette().base());
    painter.fillRect(QRect(1, 1, filledWidth(), height() - 2), palette().highlight());
    painter.setPen(palette().windowText().color());
    painter.drawRect(frame);

    // The percentage reads in the text colour over the empty part and in the highlight's
    // text colour over the filled part.
    const QString text = QString::number(percentage()) + QLatin1Char('%');
    painter.drawText(rect(), Qt::AlignCenter, text);
    painter.setClipRect(QRect(1, 1, filledWidth(), height() - 2));
    painter.setPen(palette().highlightedText().color());
    painter.drawText(rect(), Qt::AlignCenter, text);
}
