// A data series of a PlotWidget: its points, their block summaries and its style.
#include "platform/plot/PlotSeries.h"

#include <cmath>

#include <qcustomplot.h>

#include "platform/plot/PlotWidget.h"
#include "platform/plot/core/PlotBounds.h"

namespace {

// QCPScatterStyle's custom shapes are drawn at scale size / 6, so size 6 keeps a path
// in pixels.
constexpr double customPathScale = 6;

// The path is centred on the origin, so a marker lies evenly around its point: width 7 runs from
// -3.5 to 3.5. A kind outside the enum gives an empty path.
QPainterPath markerPath(PointKind kind, double width, double height)
{
    const double w = width / 2;
    const double h = height / 2;
    QPainterPath path;
    switch (kind) {
    case ptCross:
        path.moveTo(-w, 0);
        path.lineTo(w, 0);
        path.moveTo(0, -h);
        path.lineTo(0, h);
        break;
    case ptRectangle:
        path.addRect(-w, -h, width, height);
        break;
    case ptDiamond:
        path.moveTo(0, -h);
        path.lineTo(w, 0);
        path.lineTo(0, h);
        path.lineTo(-w, 0);
        path.closeSubpath();
        break;
    }
    return path;
}

QCPScatterStyle::ScatterShape squareShape(PointKind kind)
{
    switch (kind) {
    case ptCross:
        return QCPScatterStyle::ssPlus;
    case ptRectangle:
        return QCPScatterStyle::ssSquare;
    case ptDiamond:
        return QCPScatterStyle::ssDiamond;
    }
    return QCPScatterStyle::ssPlus;
}

// The dot test comes before the equal-size test, or a 0 by 0 marker would become a library shape
// of size 0. Sizes 0 and 7 match neither test and take the path: a cross then keeps only its
// vertical stroke, from -3.5 to 3.5.
QCPScatterStyle scatterStyle(const PointAttr& attr)
{
    if (!attr.visible)
        return QCPScatterStyle(QCPScatterStyle::ssNone);
    const QPen pen(attr.brushColor, 1);
    const QBrush brush = attr.brushStyle == bsSolid ? QBrush(attr.brushColor) : QBrush(Qt::NoBrush);
    if (attr.hSize < 1 && attr.vSize < 1)
        return QCPScatterStyle(QCPScatterStyle::ssDot, pen, brush, 1);
    if (attr.hSize == attr.vSize)
        return QCPScatterStyle(squareShape(attr.kind), pen, brush, attr.hSize);
    return QCPScatterStyle(markerPath(attr.kind, attr.hSize, attr.vSize), pen, brush, customPathScale);
}

}

// The container is shared with the curve in setPlot, so the points outlast a curve that is
// removed.
PlotSeries::PlotSeries() : m_points(QSharedPointer<QCPCurveDataContainer>::create()) {}

PlotSeries::~PlotSeries() { setPlot(nullptr); }

void PlotSeries::clear()
{
    m_points->clear();
    // A picture without points of this series still matches it when empty, so 0 stays. Any other
    // count turns into -1, which makes drawAddedPointsOnly refuse and the whole plot be redrawn.
    m_shownCount = m_shownCount == 0 ? 0 : -1;
    m_extents = {};
    m_blocks.clear();
    m_xGrows = true;
    if (drawsChanges())
        m_plot->requestReplot();
}

void PlotSeries::addPoint(double x, double y)
{
    // Quiet comparisons and finite operands only: a NaN must not raise the invalid
    // operation flag that the model step and the commands test.
    if (m_xGrows && !m_points->isEmpty() && !std::isgreaterequal(x, (m_points->constEnd() - 1)->key))
        m_xGrows = false;
    // The running index is the curve's sort key, so the points stay in insertion order.
    m_points->add(QCPCurveData(m_points->size(), x, y));

    const bool finite = std::isfinite(x) && std::isfinite(y);
    // The size already counts the new point, so with 64 points to a block, sizes 1, 65 and 129
    // each open one.
    if (m_points->size() % BlockSize == 1) {
        m_blocks.push_back(Block{x, y, x, y, x, x, y, y, finite});
    } else {
        Block& block = m_blocks.back();
        block.lastX = x;
        block.lastY = y;
        block.finite = block.finite && finite;
        // After its first point that is not finite a block's extremes stand still, so they hold
        // for all its points only while `finite` is true.
        if (block.finite) {
            block.minX = x < block.minX ? x : block.minX;
            block.maxX = x > block.maxX ? x : block.maxX;
            block.minY = y < block.minY ? y : block.minY;
            block.maxY = y > block.maxY ? y : block.maxY;
        }
    }

    const double limit = LargestPlotBound;
    if (finite && std::fabs(x) < limit && std::fabs(y) < limit) {
        // The first usable point replaces the zeros; comparing with them would pull 0 into the
        // extents of a series that starts at 100.
        if (!m_extents.any) {
            m_extents = {true, x, x, y, y};
        } else {
            m_extents.minX = x < m_extents.minX ? x : m_extents.minX;
            m_extents.maxX = x > m_extents.maxX ? x : m_extents.maxX;
            m_extents.minY = y < m_extents.minY ? y : m_extents.minY;
            m_extents.maxY = y > m_extents.maxY ? y : m_extents.maxY;
        }
    }
    // Under a lock nothing is flagged here; on release the plot finds the new points by comparing
    // count() with m_shownCount.
    if (drawsChanges()) {
        m_unshownPoints = true;
        m_plot->requestPointsReplot();
    }
}

int PlotSeries::count() const { return m_points->size(); }

double PlotSeries::x(int index) const
{
    Q_ASSERT(index >= 0 && index < count());
    return (m_points->constBegin() + index)->key;
}

double PlotSeries::y(int index) const
{
    Q_ASSERT(index >= 0 && index < count());
    return (m_points->constBegin() + index)->value;
}

void PlotSeries::setLineAttr(const LineAttr& attr)
{
    m_lineAttr = attr;
    applyStyle();
}

void PlotSeries::setPointAttr(const PointAttr& attr)
{
    m_pointAttr = attr;
    applyStyle();
}

// The old plot removes the curve through m_curve, so that pointer is cleared only afterwards.
// Attributes set while there was no plot reach the new curve through applyStyle.
void PlotSeries::setPlot(PlotWidget* plot)
{
    if (plot == m_plot)
        return;
    if (m_plot)
        m_plot->removeCurve(this);
    m_plot = plot;
    m_curve = nullptr;
    if (m_plot) {
        m_curve = m_plot->addCurve(this);
        m_curve->setData(m_points);
        applyStyle();
    }
}

void PlotSeries::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    applyStyle();
}

void PlotSeries::setRedrawLocked(bool locked)
{
    const bool released = m_redrawLocked && !locked;
    m_redrawLocked = locked;
    if (released && m_plot && m_active)
        m_plot->showChangesNow();
}

// Asks for a whole redraw, as the points already in the picture have the old style.
void PlotSeries::applyStyle()
{
    if (!m_curve)
        return;
    m_curve->setVisible(m_active);
    m_curve->setPen(QPen(m_lineAttr.color, m_lineAttr.width, m_lineAttr.style));
    m_curve->setLineStyle(m_lineAttr.visible ? QCPCurve::lsLine : QCPCurve::lsNone);
    m_curve->setScatterStyle(scatterStyle(m_pointAttr));
    m_plot->requestReplot();
}

// Called while the plot's destructor loops over its series, so it must not go through setPlot,
// whose removeCurve would erase from that list.
void PlotSeries::detachFromDestroyedPlot()
{
    m_plot = nullptr;
    m_curve = nullptr;
}
