// The vertices of a series' line in pixels, as one or more polylines, optionally on
// whole pixels with each pixel column's run of vertices reduced to what it shows.
#pragma once

#include <QPointF>
#include <QVector>
#include <cmath>

// std::floor without the library call, which would cost more than the rest of a point's
// way to its pixel: the same value for every double, the sign of zero included.
inline double floorOf(double value)
{
    if (!std::isless(std::fabs(value), 0x1p52))
        return value;  // whole already, or not finite
    const double truncated = static_cast<double>(static_cast<long long>(value));
    return truncated > value ? truncated - 1 : std::copysign(truncated, value);
}

// The whole device coordinate nearest to a position along one axis, for a device moved
// by `offset` (halves go to the right and down the screen). A one-pixel dot there lights
// the pixel whose top left corner it is, and so do lines through it.
inline double wholePixel(double position, double offset) { return floorOf(position + offset + 0.5) - offset; }

inline QPointF onWholePixel(QPointF pixel, QPointF offset)
{
    return {wholePixel(pixel.x(), offset.x()), wholePixel(pixel.y(), offset.y())};
}

// On whole pixels the segments of a one-pixel line between consecutive vertices in one
// pixel column are vertical and join: together they light the column from the run's
// smallest y down to just above its largest (the rasterizer leaves out the bottom pixel
// of each segment). So the run's first vertex, those with the smallest and the largest
// y, and its last vertex light the same pixels, and the segments to the neighbouring
// columns start and end where they did. A line whose x grows with its index has one
// run per column: its drawing follows the pixels, not the points.
class PixelPolyline {
public:
    // `offset` is the device's translation: whole device pixels are whole after it.
    PixelPolyline(bool onWholePixels, bool reduceColumns, QPointF offset = {});

    // Starts a new polyline at the point.
    void moveTo(QPointF pixel)
    {
        endPolyline();
        add(pixel);
    }
    void lineTo(QPointF pixel) { add(pixel); }
    // With reduced columns only: vertices at `x` with the y `first`, `low`, `high`, `last`
    // in this order, as lineTo would add them; `x` is already whole (wholeX).
    void columnTo(double x, double first, double low, double high, double last)
    {
        extendRun(x, wholeY(first));
        extendRun(x, wholeY(low));
        extendRun(x, wholeY(high));
        extendRun(x, wholeY(last));
    }
    // The whole pixel column of a position, as the vertices get it.
    double wholeX(double x) const { return wholePixel(x, m_offset.x()); }
    // Ends the last polyline; call it once all vertices are in.
    void finish() { endPolyline(); }

    // Every polyline's vertices, one after the other, and the index after each one's last.
    const QVector<QPointF>& vertices() const { return m_vertices; }
    const QVector<int>& ends() const { return m_ends; }
    // With reduced columns: the vertex of each run with the largest y, lowest on the
    // screen. The run's own segments leave its pixel out; the segments to the
    // neighbouring columns may or may not light it.
    const QVector<QPointF>& runBottoms() const { return m_runBottoms; }

private:
    // The current run of vertices in one pixel column: the y of its first vertex, of
    // those with the smallest and the largest y, and of its last.
    struct Run {
        bool any = false;
        double x = 0;
        double first = 0, low = 0, high = 0, last = 0;
        bool lowFirst = true;  // the smallest y came before the largest
    };

    double wholeY(double y) const { return wholePixel(y, m_offset.y()); }

    void add(QPointF pixel)
    {
        if (m_onWholePixels)
            pixel = QPointF(wholeX(pixel.x()), wholeY(pixel.y()));
        if (m_reduceColumns)
            extendRun(pixel.x(), pixel.y());
        else
            append(pixel);
    }

    void extendRun(double x, double y)
    {
        Run& run = m_run;
        if (run.any && x == run.x) {
            if (y < run.low) {
                run.low = y;
                run.lowFirst = false;
            } else if (y > run.high) {
                run.high = y;
                run.lowFirst = true;
            }
            run.last = y;
            return;
        }
        flushRun();
        run = Run{true, x, y, y, y, y, true};
    }

    void flushRun();
    void append(QPointF pixel)
    {
        // In a reduced run a repeated vertex would add a segment of no length, which
        // lights nothing.
        if (m_reduceColumns && m_vertices.size() > m_start && pixel.x() == m_vertices.last().x()
            && pixel.y() == m_vertices.last().y())
            return;
        m_vertices.append(pixel);
    }
    void endPolyline();

    bool m_onWholePixels;
    bool m_reduceColumns;
    QPointF m_offset;
    Run m_run;
    int m_start = 0;  // where the current polyline's vertices begin
    QVector<QPointF> m_vertices;
    QVector<int> m_ends;
    QVector<QPointF> m_runBottoms;
};
