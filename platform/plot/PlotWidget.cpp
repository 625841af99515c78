// The plot control: its axes, series, redraws, zoom and pop-up menu.
#include "platform/plot/PlotWidget.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <qcustomplot.h>

#include "platform/plot/PlotCurve.h"
#include "platform/plot/PlotSeries.h"
#include "platform/plot/PlotTicker.h"

namespace {

constexpr int labelledAxisMargin = 6;
constexpr int plainAxisMargin = 14;
constexpr int tickLength = 5;
// A drag must move at least this many pixels both ways to zoom.
constexpr int smallestZoom = 2;
// The library's number of ticks per axis, and the blank pixels at least between two
// neighbouring tick labels.
constexpr int defaultTickCount = 5;
constexpr int tickLabelGap = 4;

// How many labels of these ticks the axis shows, as it would place them now (on the
// axis and whole within the plot: the library leaves out a label that the plot's edge
// would cut), and whether they leave the gap between neighbours: beside each other
// below a horizontal axis, above each other beside a vertical one.
struct TickLabelRoom {
    int shown = 0;
    bool apart = true;
};

TickLabelRoom roomOf(const QCPAxis& axis, const QVector<double>& ticks, const QVector<QString>& labels)
{
    const QFontMetrics metrics(axis.tickLabelFont());
    const bool horizontal = axis.orientation() == Qt::Horizontal;
    const QRect plot = axis.parentPlot()->viewport();
    TickLabelRoom room;
    std::optional<std::pair<double, int>> previous;  // pixel and label extent
    for (int i = 0; i < ticks.size() && i < labels.size(); ++i) {
        if (!axis.range().contains(ticks[i]))
            continue;
        const double pixel = axis.coordToPixel(ticks[i]);
        const int extent = horizontal ? metrics.horizontalAdvance(labels[i]) : metrics.height();
        const double first = horizontal ? plot.left() : plot.top();
        const double last = horizontal ? plot.right() : plot.bottom();
        if (pixel - extent / 2.0 < first || pixel + extent / 2.0 > last)
            continue;
        ++room.shown;
        if (previous && std::fabs(pixel - previous->first) < (extent + previous->second) / 2.0 + tickLabelGap)
            room.apart = false;
        previous = {pixel, extent};
    }
    return room;
}

// Fewer ticks where the labels of the library's number would run into each other (the
// long labels of a deeply zoomed axis, a small window): the most up to that number whose
// labels stay apart, or else the fewest that still label the axis. Needs the axis laid
// out for the plot's size.
void fitTickCount(QCPAxis& axis)
{
    if (!axis.tickLabels())
        return;
    const QSharedPointer<QCPAxisTicker> ticker = axis.ticker();
    int fewestShown = defaultTickCount;
    for (int count = defaultTickCount; count >= 1; --count) {
        ticker->setTickCount(count);
        QVector<double> ticks;
        QVector<QString> labels;
        ticker->generate(axis.range(), QLocale::c(), 'g', 6, ticks, nullptr, &labels);
        const TickLabelRoom room = roomOf(axis, ticks, labels);
        if (room.shown == 0)
            continue;
        if (room.apart)
            return;
        fewestShown = count;
    }
    ticker->setTickCount(fewestShown);
}

// Pens of width 0 are cosmetic: one pixel wide at any scale. The tick length is 0 inwards and 5
// pixels outwards, so ticks stay out of the field.
void styleAxis(QCPAxis* axis, bool labelled, int margin)
{
    const QPen black(Qt::black, 0);
    axis->setVisible(true);
    axis->setBasePen(black);
    axis->setTickPen(black);
    axis->setTickLabelColor(Qt::black);
    axis->setTicker(QSharedPointer<PlotTicker>::create());
    axis->setSubTicks(false);
    axis->setTickLength(0, tickLength);
    axis->setTicks(labelled);
    axis->setTickLabels(labelled);
    axis->setPadding(margin);
    axis->grid()->setPen(QPen(QColor(128, 128, 128), 0, Qt::DotLine));
    axis->grid()->setZeroLinePen(Qt::NoPen);
    axis->grid()->setVisible(false);
}

}

// The library's plot, with the paint buffer that holds the curves' picture on screen.
class PlotCanvas : public QCustomPlot {
public:
    using QCustomPlot::QCustomPlot;

    // The buffer of the main layer, where the curves are drawn last: the layers up to it
    // share the first buffer, and those after it up to the next buffer draw nothing
    // (the legend is hidden). Null when the layers are set up otherwise, or before the
    // first redraw.
    QCPAbstractPaintBuffer* curveBuffer() const
    {
        const QCPLayer* main = layer(QStringLiteral("main"));
        if (mPaintBuffers.isEmpty() || !main)
            return nullptr;
        bool afterMain = false;
        for (const QCPLayer* layer : mLayers) {
            if (layer->mode() != QCPLayer::lmLogical)
                break;
            const QList<QCPLayerable*> children = layer->children();
            if (afterMain && std::any_of(children.begin(), children.end(),
                                         [](const QCPLayerable* child) { return child->realVisibility(); }))
                return nullptr;
            afterMain = afterMain || layer == main;
        }
        return afterMain ? mPaintBuffers.first().data() : nullptr;
    }
};

PlotWidget::PlotWidget(QWidget* parent)
    : QWidget(parent),
      m_canvas(new PlotCanvas(this)),
      m_leftAxis(*this, m_canvas->yAxis),
      m_bottomAxis(*this, m_canvas->xAxis),
      m_rightAxis(*this, m_canvas->yAxis2),
      m_topAxis(*this, m_canvas->xAxis2)
{
    styleAxis(m_canvas->yAxis, true, labelledAxisMargin);
    styleAxis(m_canvas->xAxis, true, labelledAxisMargin);
    styleAxis(m_canvas->yAxis2, false, plainAxisMargin);
    styleAxis(m_canvas->xAxis2, false, plainAxisMargin);
    m_canvas->axisRect()->setMinimumMargins(QMargins());  // the axes' margins alone count
    m_canvas->setBackground(QBrush(m_color));
    m_canvas->axisRect()->setBackground(QBrush(m_fieldColor));
    // Crisp one-pixel dots and hollow markers, drawn above the frame.
    m_canvas->setNotAntialiasedElements(QCP::aePlottables | QCP::aeScatters);
    m_canvas->moveLayer(m_canvas->layer(QStringLiteral("main")), m_canvas->layer(QStringLiteral("axes")));

    m_canvas->setMouseTracking(true);
    m_canvas->installEventFilter(this);
    m_canvas->setSelectionRectMode(QCP::srmCustom);
    connect(m_canvas->selectionRect(), &QCPSelectionRect::accepted, this,
            [this](const QRect& rect, QMouseEvent*) { dragEnded(rect); });

    m_canvas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_canvas, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (m_popupMenu)
            m_popupMenu->popup(m_canvas->mapToGlobal(pos));
    });

    connect(m_canvas, &QCustomPlot::beforeReplot, this, [this] {
        updateAutoRanges();
        fitTickCounts();  // the replot lays the plot out for them
    });
    connect(m_canvas, &QCustomPlot::afterReplot, this, [this] {
        ++m_replotCount;
        forgetShownChanges();
    });
}

// The series are not owned here and may outlive the widget, so each must drop its pointers before
// the canvas deletes the curves.
PlotWidget::~PlotWidget()
{
    for (PlotSeries* series : m_series)
        series->detachFromDestroyedPlot();
}

void PlotWidget::setColor(const QColor& color)
{
    m_color = color;
    m_canvas->setBackground(QBrush(color));
    requestReplot();
}

void PlotWidget::setFieldColor(const QColor& color)
{
    m_fieldColor = color;
    m_canvas->axisRect()->setBackground(QBrush(color));
    requestReplot();
}

void PlotWidget::setPopupMenu(QMenu* menu) { m_popupMenu = menu; }

void PlotWidget::setDrawsEveryPoint(bool on)
{
    m_drawsEveryPoint = on;
    requestReplot();
}

QRect PlotWidget::fieldRect()
{
    prepareLayout();
    return m_canvas->axisRect()->rect();
}

// Uses the layout as it stands. On a linear axis from 0 to 10 over a field 100 pixels wide that
// starts at pixel 50, pixel 100 gives 5 and pixel 40 gives -1. A field without area would make the
// conversion divide by zero.
std::optional<QPointF> PlotWidget::valueAt(const QPoint& pixel) const
{
    const QCPAxisRect* field = m_canvas->axisRect();
    if (field->width() <= 0 || field->height() <= 0)
        return std::nullopt;
    return QPointF(m_canvas->xAxis->pixelToCoord(pixel.x()), m_canvas->yAxis->pixelToCoord(pixel.y()));
}

void PlotWidget::repaintNow() { m_canvas->replot(QCustomPlot::rpImmediateRefresh); }

void PlotWidget::requestReplot()
{
    // This mark makes the queued redraw unconditional, whereas a request for points is checked
    // again against the series when its turn comes.
    m_changesPending = true;
    queueReplot();
}

void PlotWidget::requestPointsReplot() { queueReplot(); }

// A hundred points added in one turn of the event loop post a single call. Qt drops the call if
// the widget is destroyed before it arrives.
void PlotWidget::queueReplot()
{
    if (m_replotQueued)
        return;
    m_replotQueued = true;
    QMetaObject::invokeMethod(this, &PlotWidget::replotQueued, Qt::QueuedConnection);
}

void PlotWidget::replotQueued()
{
    // A paint event can run this ahead of the posted call, which then still arrives but finds
    // nothing waiting.
    m_replotQueued = false;
    // A redraw since the request (repaintNow) has shown everything already.
    const bool pointsWait = std::any_of(m_series.begin(), m_series.end(),
                                        [](const PlotSeries* series) { return series->awaitsRedraw(); });
    // The queued refresh draws into the buffer now and leaves the painting to Qt. That matters
    // when a paint event led here, as an immediate repaint would recurse.
    if (m_changesPending || pointsWait)
        m_canvas->replot(QCustomPlot::rpQueuedRefresh);
}

void PlotWidget::forgetShownChanges()
{
    m_changesPending = false;
    m_shown = shownPictureNow();
    for (PlotSeries* series : m_series) {
        series->m_unshownPoints = false;
        series->m_shownCount = series->count();
    }
}

PlotWidget::ShownPicture PlotWidget::shownPictureNow() const
{
    ShownPicture picture;
    picture.valid = true;
    picture.viewport = m_canvas->viewport();
    picture.pixelRatio = m_canvas->devicePixelRatioF();
    const QCPAxis* axes[] = {m_canvas->xAxis, m_canvas->yAxis, m_canvas->xAxis2, m_canvas->yAxis2};
    for (std::size_t i = 0; i < picture.ranges.size(); ++i)
        picture.ranges[i] = {axes[i]->range().lower, axes[i]->range().upper};
    return picture;
}

void PlotWidget::showChangesNow()
{
    if (drawAddedPointsOnly())
        m_canvas->repaint();
    else
        repaintNow();
}

bool PlotWidget::drawAddedPointsOnly()
{
    if (!m_shown.valid || m_changesPending)
        return false;
    // The automatic ranges take in the new points; the axes stay only if they stay. The
    // layout follows from the ranges and the size, so it stays with them.
    updateAutoRanges();
    if (m_canvas->viewport() != rect() || shownPictureNow() != m_shown)
        return false;
    // One series has new points, and no series with points is drawn after it.
    PlotSeries* grown = nullptr;
    for (PlotSeries* series : m_series) {
        if (!series->active())
            continue;
        if (series->m_shownCount < 0)
            return false;
        if (grown && series->count() > 0)
            return false;
        if (series->count() != series->m_shownCount)
            grown = series;
    }
    QCPAbstractPaintBuffer* buffer = m_canvas->curveBuffer();
    if (!buffer || buffer->invalidated())
        return false;
    if (grown) {
        if (!static_cast<PlotCurve*>(grown->m_curve)->drawAddedPoints(*buffer, grown->m_shownCount))
            return false;
        grown->m_shownCount = grown->count();
        grown->m_unshownPoints = false;
        ++m_addedPointsDrawCount;
    }
    return true;
}

QImage PlotWidget::toImage()
{
    // Rendering to a pixmap does not emit beforeReplot, so the automatic ranges have to be brought
    // up to date here.
    prepareLayout();
    return m_canvas->toPixmap(width(), height()).toImage();
}

QPicture PlotWidget::toPicture()
{
    prepareLayout();
    QPicture picture;
    QCPPainter painter(&picture);
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNonCosmetic);
    // Tick labels as text, not as cached pixmaps, so metafiles and pages keep them.
    painter.setMode(QCPPainter::pmNoCaching);
    m_canvas->toPainter(&painter, width(), height());
    // The painter must end before the recording is complete. The bounding rectangle then covers
    // the whole widget, not just the extent of what was drawn.
    painter.end();
    picture.setBoundingRect(rect());
    return picture;
}

void PlotWidget::resizeEvent(QResizeEvent* event)
{
    // The new size reaches the canvas as a resize event, which eventFilter turns into a request
    // for a redraw.
    m_canvas->setGeometry(rect());
    QWidget::resizeEvent(event);
}

// Returning true keeps an event from the canvas, returning false lets its own handler run
// afterwards.
bool PlotWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_canvas)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        // In place of the canvas's own handler, which redraws at once: the window that
        // holds the plot usually draws it for the new size anyway.
        m_canvas->setViewport(m_canvas->rect());
        requestReplot();
        return true;
    case QEvent::Paint:
        // A change still waiting for its redraw (a new size) is drawn before it shows.
        if (m_replotQueued)
            replotQueued();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // What cannot start a zoom never reaches the canvas's drag rectangle.
        return !startsZoom(*static_cast<QMouseEvent*>(event));
    // Only left releases pass, so letting go of another button in the middle of a left drag does
    // not reach the drag rectangle.
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton;
    case QEvent::MouseMove:
        if (const auto value = valueAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
            emit mouseMoved(*value);
        return false;
    default:
        return false;
    }
}

// The curve registers itself with the canvas through its axes and is owned by it, so it is never
// deleted here.
QCPCurve* PlotWidget::addCurve(PlotSeries* series)
{
    m_series.push_back(series);
    auto* curve = new PlotCurve(m_canvas->xAxis, m_canvas->yAxis, *series, *this);
    requestReplot();
    return curve;
}

void PlotWidget::removeCurve(PlotSeries* series)
{
    // This deletes the curve; the caller must drop its m_curve afterwards, as setPlot does.
    m_canvas->removePlottable(series->m_curve);
    m_series.erase(std::remove(m_series.begin(), m_series.end(), series), m_series.end());
    requestReplot();
}

void PlotWidget::updateAutoRanges()
{
    // The ends start inverted, so the first series replaces both. Series spanning 0 to 5 and 2 to
    // 9 give 0 to 9, and with no usable series the ends stay inverted, which leaves the ranges as
    // they are.
    constexpr double none = std::numeric_limits<double>::infinity();
    double minX = none, maxX = -none, minY = none, maxY = -none;
    for (const PlotSeries* series : m_series) {
        if (!series->active() || !series->hasExtents())
            continue;
        minX = std::min(minX, series->minX());
        maxX = std::max(maxX, series->maxX());
        minY = std::min(minY, series->minY());
        maxY = std::max(maxY, series->maxY());
    }
    if (minX > maxX)
        return;  // no active series has a point to show
    m_bottomAxis.followData(minX, maxX);
    m_leftAxis.followData(minY, maxY);
}

void PlotWidget::prepareLayout()
{
    if (m_canvas->viewport() != rect())
        m_canvas->setViewport(rect());
    updateAutoRanges();
    fitTickCounts();
    layOut();
}

void PlotWidget::layOut()
{
    QCPLayoutGrid* layout = m_canvas->plotLayout();
    layout->update(QCPLayoutElement::upPreparation);
    layout->update(QCPLayoutElement::upMargins);
    layout->update(QCPLayoutElement::upLayout);
}

void PlotWidget::fitTickCounts()
{
    const QCPRange x = m_canvas->xAxis->range();
    const QCPRange y = m_canvas->yAxis->range();
    const TickFit fit{m_canvas->viewport(), {x.lower, x.upper}, {y.lower, y.upper}, m_canvas->xAxis->tickLabels(),
                      m_canvas->yAxis->tickLabels()};
    if (m_tickFit == fit)
        return;
    layOut();
    // From the library's number each time: a wider plot or range may take them all again.
    fitTickCount(*m_canvas->xAxis);
    fitTickCount(*m_canvas->yAxis);
    m_tickFit = fit;
}

bool PlotWidget::startsZoom(const QMouseEvent& event) const
{
    return event.button() == Qt::LeftButton && event.modifiers() == Qt::NoModifier
           && m_canvas->axisRect()->rect().contains(event.position().toPoint());
}

void PlotWidget::dragEnded(const QRect& drag)
{
    if (drag.left() - drag.right() >= smallestZoom)
        unzoom();
    else
        zoomTo(drag);
    // Also a drag that changed nothing: the redraw takes its dashed rectangle away.
    repaintNow();
    if (const auto value = valueAt(drag.bottomRight()))
        emit mouseMoved(*value);
}

void PlotWidget::zoomTo(const QRect& pixels)
{
    if (pixels.right() - pixels.left() < smallestZoom || pixels.bottom() - pixels.top() < smallestZoom)
        return;
    if (!m_zoomOrigin)
        m_zoomOrigin = ZoomOrigin{m_bottomAxis.setting(), m_leftAxis.setting()};
    const QCPAxis* x = m_canvas->xAxis;
    const QCPAxis* y = m_canvas->yAxis;
    const double left = x->pixelToCoord(pixels.left());
    const double right = x->pixelToCoord(pixels.right());
    const double bottom = y->pixelToCoord(pixels.bottom());
    const double top = y->pixelToCoord(pixels.top());
    m_bottomAxis.restore({left, right, false, false});
    m_leftAxis.restore({bottom, top, false, false});
}

void PlotWidget::unzoom()
{
    if (!m_zoomOrigin)
        return;
    m_bottomAxis.restore(m_zoomOrigin->bottom);
    m_leftAxis.restore(m_zoomOrigin->left);
    m_zoomOrigin.reset();
}
