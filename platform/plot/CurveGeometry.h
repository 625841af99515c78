// From axis values to pixels, and the part of a line segment that a rectangle keeps.
#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>

class QCPAxis;

// One axis's values along a line of pixels: pixel = origin + (value - lower) * scale.
struct AxisMapping {
    double lower = 0;
    double origin = 0;  // the pixel of `lower`
    double scale = 1;   // pixels per unit; negative on an axis whose values go up the screen

    static AxisMapping of(const QCPAxis& axis);
    double pixel(double value) const { return origin + (value - lower) * scale; }
    double value(double pixel) const { return lower + (pixel - origin) / scale; }
};

// An axis-parallel rectangle of values, its ends in order.
struct ValueRect {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;

    // The values of a rectangle of pixels.
    static ValueRect of(const QRectF& pixels, const AxisMapping& x, const AxisMapping& y);
    // For finite coordinates (comparisons with NaN would raise the invalid flag).
    bool contains(QPointF point) const
    {
        return point.x() >= xMin && point.x() <= xMax && point.y() >= yMin && point.y() <= yMax;
    }
};

// The part of a segment inside a rectangle; a moved end lies on the rectangle's edge.
struct ClippedSegment {
    QPointF from, to;
    bool fromMoved = false;
    bool toMoved = false;
};

// The part of the segment from `a` to `b` (finite coordinates) inside `rect`, nothing
// when it misses the rectangle. Computed in long double, so that ends anywhere in the
// double range neither overflow nor lose the segment's direction.
std::optional<ClippedSegment> clipSegment(QPointF a, QPointF b, const ValueRect& rect);
