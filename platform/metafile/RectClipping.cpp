// Liang-Barsky clipping of line segments and Sutherland-Hodgman clipping of polygons.
#include "platform/metafile/RectClipping.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

struct SegmentRange {
    double from = 0;  // parameters along the segment, 0 at its start, 1 at its end
    double to = 1;
};

// The part of the segment a->b inside the clip, or nothing when it misses the clip.
std::optional<SegmentRange> clipSegment(QPointF a, QPointF b, const QRectF& clip)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    // Each pair: the direction's component towards a border, and the room before it.
    const std::array<std::pair<double, double>, 4> borders{{
        {-dx, a.x() - clip.left()},
        {dx, clip.right() - a.x()},
        {-dy, a.y() - clip.top()},
        {dy, clip.bottom() - a.y()},
    }};
    SegmentRange range;
    for (const auto& [towards, room] : borders) {
        if (towards == 0) {
            if (room < 0)
                return std::nullopt;  // parallel to this border and outside it
            continue;
        }
        const double t = room / towards;
        if (towards < 0)
            range.from = std::max(range.from, t);
        else
            range.to = std::min(range.to, t);
        if (range.from > range.to)
            return std::nullopt;
    }
    return range;
}

QPointF along(QPointF a, QPointF b, double t) { return a + (b - a) * t; }

enum class Border { Left, Right, Top, Bottom };

bool inside(QPointF p, Border border, const QRectF& clip)
{
    switch (border) {
    case Border::Left: return p.x() >= clip.left();
    case Border::Right: return p.x() <= clip.right();
    case Border::Top: return p.y() >= clip.top();
    case Border::Bottom: return p.y() <= clip.bottom();
    }
    return true;
}

// Where the edge a->b crosses the border's line (a and b lie on its two sides).
QPointF crossing(QPointF a, QPointF b, Border border, const QRectF& clip)
{
    double t = 0;
    switch (border) {
    case Border::Left: t = (clip.left() - a.x()) / (b.x() - a.x()); break;
    case Border::Right: t = (clip.right() - a.x()) / (b.x() - a.x()); break;
    case Border::Top: t = (clip.top() - a.y()) / (b.y() - a.y()); break;
    case Border::Bottom: t = (clip.bottom() - a.y()) / (b.y() - a.y()); break;
    }
    return along(a, b, t);
}

QPolygonF clipAgainst(const QPolygonF& polygon, Border border, const QRectF& clip)
{
    QPolygonF result;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF current = polygon[i];
        const QPointF previous = polygon[(i + polygon.size() - 1) % polygon.size()];
        const bool currentInside = inside(current, border, clip);
        if (currentInside != inside(previous, border, clip))
            result << crossing(previous, current, border, clip);
        if (currentInside)
            result << current;
    }
    return result;
}

}

QList<QPolygonF> clipPolyline(const QPolygonF& line, const QRectF& clip)
{
    QList<QPolygonF> parts;
    bool lastPartOpen = false;  // the last part ends at the previous segment's end
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF a = line[i - 1];
        const QPointF b = line[i];
        const std::optional<SegmentRange> range = clipSegment(a, b, clip);
        if (!range) {
            lastPartOpen = false;
            continue;
        }
        if (!lastPartOpen || range->from > 0)
            parts.append(QPolygonF{along(a, b, range->from)});
        parts.last() << along(a, b, range->to);
        lastPartOpen = range->to == 1;
    }
    return parts;
}

QPolygonF clipPolygon(const QPolygonF& polygon, const QRectF& clip)
{
    QPolygonF result = polygon;
    for (Border border : {Border::Left, Border::Right, Border::Top, Border::Bottom}) {
        if (result.isEmpty())
            break;
        result = clipAgainst(result, border, clip);
    }
    return result;
}

bool insideRect(const QPolygonF& points, const QRectF& clip)
{
    for (const QPointF& p : points) {
        if (p.x() < clip.left() || p.x() > clip.right() || p.y() < clip.top() || p.y() > clip.bottom())
            return false;
    }
    return true;
}
