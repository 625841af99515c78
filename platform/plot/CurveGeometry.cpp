// From axis values to pixels, and the clipping of line segments.
#include "platform/plot/CurveGeometry.h"

#include <algorithm>
#include <cmath>

#include <qcustomplot.h>

AxisMapping AxisMapping::of(const QCPAxis& axis)
{
    // Both ends through the library's own mapping, so that values at the ends of a range
    // land on the same pixels as its frame and its ticks.
    const QCPRange range = axis.range();
    const double origin = axis.coordToPixel(range.lower);
    return {range.lower, origin, (axis.coordToPixel(range.upper) - origin) / range.size()};
}

ValueRect ValueRect::of(const QRectF& pixels, const AxisMapping& x, const AxisMapping& y)
{
    const double x1 = x.value(pixels.left());
    const double x2 = x.value(pixels.right());
    const double y1 = y.value(pixels.top());
    const double y2 = y.value(pixels.bottom());
    return {std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

namespace {

// Where the segment from a to b (long double differences d) meets an edge of the
// rectangle, one coordinate fixed at `edge`: the other follows from the slope, measured
// from the end nearer to the edge. A parameter along the segment would lose that end's
// digits when the other end is far away (2 next to 1E300).
QPointF onEdge(QPointF a, QPointF b, long double dx, long double dy, bool xFixed, long double edge)
{
    if (xFixed) {
        const QPointF near = std::fabs(edge - a.x()) <= std::fabs(edge - b.x()) ? a : b;
        return {static_cast<double>(edge), static_cast<double>(near.y() + (edge - near.x()) * (dy / dx))};
    }
    const QPointF near = std::fabs(edge - a.y()) <= std::fabs(edge - b.y()) ? a : b;
    return {static_cast<double>(near.x() + (edge - near.y()) * (dx / dy)), static_cast<double>(edge)};
}

}

std::optional<ClippedSegment> clipSegment(QPointF a, QPointF b, const ValueRect& rect)
{
    // Liang and Barsky: the segment is a + t (b - a) for t in [0, 1]; each edge of the
    // rectangle bounds t from one side. The parameters only say which edges cut it.
    const long double x0 = a.x();
    const long double y0 = a.y();
    const long double dx = static_cast<long double>(b.x()) - x0;
    const long double dy = static_cast<long double>(b.y()) - y0;
    struct Cut {
        long double t;
        bool xFixed = false;
        long double edge = 0;
    };
    Cut start{0};
    Cut end{1};
    // Keeps the part where p t <= q; the edge lies at `edge` of x (or of y).
    auto keep = [&](long double p, long double q, bool xFixed, long double edge) {
        if (p == 0)
            return q >= 0;
        const long double t = q / p;
        if (p < 0) {
            if (t > end.t)
                return false;
            if (t > start.t)
                start = {t, xFixed, edge};
        } else {
            if (t < start.t)
                return false;
            if (t < end.t)
                end = {t, xFixed, edge};
        }
        return true;
    };
    if (!keep(-dx, x0 - rect.xMin, true, rect.xMin) || !keep(dx, rect.xMax - x0, true, rect.xMax)
        || !keep(-dy, y0 - rect.yMin, false, rect.yMin) || !keep(dy, rect.yMax - y0, false, rect.yMax))
        return std::nullopt;
    ClippedSegment part;
    part.fromMoved = start.t > 0;
    part.toMoved = end.t < 1;
    // An end that stays is taken as it is, not recomputed with rounding.
    part.from = part.fromMoved ? onEdge(a, b, dx, dy, start.xFixed, start.edge) : a;
    part.to = part.toMoved ? onEdge(a, b, dx, dy, end.xFixed, end.edge) : b;
    return part;
}
