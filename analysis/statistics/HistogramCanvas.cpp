// Painting the histogram in the statistics window.
#include "analysis/statistics/HistogramCanvas.h"

#include <QPainter>

namespace {

// Paints a prepared histogram picture and, over it, an overflow mark. showPicture stores what to
// show and requests a repaint, and paintEvent draws from that stored state alone. The picture's
// rectangles and lines exclude their end pixels while QPainter includes them, so small helpers
// convert between the two. Labels are measured with the widget's font by the same function for
// layout and for painting, which keeps reserved and painted widths equal.
const QPoint OverflowMarkAt(56, 20);
constexpr int OverflowFontPixels = 16;

// A rectangle without its right and bottom edge: a stroked QRect covers one pixel more
// than its size in each direction.
void paintRect(QPainter& painter, const PixelRect& rect)
{
    // An empty rectangle has no pixels to draw; taking 1 off its size below would give a negative
    // one.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    painter.drawRect(QRect(rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1));
}

// Steps the end point back by one pixel towards the start: from 10 to 20 gives 19, from 20 to 10
// gives 11, and equal coordinates stay as they are.
int towards(int from, int to) { return from < to ? to - 1 : from > to ? to + 1 : to; }

// An axis-parallel line without its last point, which QPainter would draw.
void paintLine(QPainter& painter, const PixelLine& line)
{
    if (line.x1 == line.x2 && line.y1 == line.y2)
        return;
    painter.drawLine(line.x1, line.y1, towards(line.x1, line.x2), towards(line.y1, line.y2));
}

// Measuring starts from a rectangle of size zero, so the text must be allowed to extend beyond it.
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;

// A text within its bounds on a background of its own.
void paintText(QPainter& painter, const QRect& bounds, const QString& text, const QColor& background)
{
    // The bounds have to be measured with the font the painter has set, or the text would not fit
    // its background.
    painter.fillRect(bounds, background);
    painter.drawText(bounds, Qt::AlignLeft | Qt::AlignTop, text);
}

}

HistogramCanvas::HistogramCanvas(QWidget* parent) : QWidget(parent)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    // Qt fills the background before paintEvent, which itself draws only the picture and the mark.
    setAutoFillBackground(true);
}

void HistogramCanvas::showPicture(std::optional<HistogramPicture> picture, bool overflow)
{
    m_picture = std::move(picture);
    m_overflow = overflow;
    // Only schedules a repaint; the drawing happens later in paintEvent.
    update();
}

QRect HistogramCanvas::labelBounds(const PixelText& label) const
{
    return fontMetrics().boundingRect(QRect(label.x, label.y, 0, 0), TextFlags, QString::fromStdString(label.text));
}

int HistogramCanvas::labelWidth(const std::string& text) const { return labelBounds({0, 0, text}).width(); }

std::vector<QRect> HistogramCanvas::labelRects() const
{
    std::vector<QRect> rects;
    if (m_picture)
        for (const PixelText& label : m_picture->labels)
            rects.push_back(labelBounds(label));
    return rects;
}

void HistogramCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_picture)
        paintHistogram(painter, *m_picture);
    // Comes last so that it lies over the bars, and because it changes the painter's font, which
    // the labels need unchanged.
    if (m_overflow)
        paintOverflowMark(painter);
}

void HistogramCanvas::paintHistogram(QPainter& painter, const HistogramPicture& picture) const
{
    // Width 0 is Qt's cosmetic pen, one pixel wide whatever the scaling.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    paintRect(painter, picture.frame);
    painter.setBrush(QColor(0, 0, 255));
    for (const PixelRect& bar : picture.bars)
        paintRect(painter, bar);
    for (const PixelLine& tick : picture.ticks)
        paintLine(painter, tick);
    const QColor buttonFace = palette().color(QPalette::Button);
    for (const PixelText& label : picture.labels)
        paintText(painter, labelBounds(label), QString::fromStdString(label.text), buttonFace);
}

void HistogramCanvas::paintOverflowMark(QPainter& painter) const
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(OverflowFontPixels);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::red);
    const QString mark = QStringLiteral("Overflow");
    // Measured through the painter, because the mark's font is not the widget's own.
    const QRect bounds = painter.boundingRect(QRect(OverflowMarkAt.x(), OverflowMarkAt.y(), 0, 0), TextFlags, mark);
    paintText(painter, bounds, mark, Qt::white);
}
