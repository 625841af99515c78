// A series' line in pixels, with each pixel column's run of vertices reduced.
#include "platform/plot/PixelPolyline.h"

PixelPolyline::PixelPolyline(bool onWholePixels, bool reduceColumns, QPointF offset)
    : m_onWholePixels(onWholePixels), m_reduceColumns(reduceColumns && onWholePixels), m_offset(offset)
{
}

void PixelPolyline::flushRun()
{
    if (!m_run.any)
        return;
    const double x = m_run.x;
    // A run of a single vertex has four equal y values; append drops the repeats, so one vertex
    // comes out.
    append({x, m_run.first});
    if (m_run.lowFirst) {
        append({x, m_run.low});
        append({x, m_run.high});
    } else {
        append({x, m_run.high});
        append({x, m_run.low});
    }
    append({x, m_run.last});
    m_runBottoms.append({x, m_run.high});
    m_run.any = false;
}

void PixelPolyline::endPolyline()
{
    // The pending run belongs to this polyline, so it must be in the vertices before their count
    // is compared and recorded as the end.
    flushRun();
    // Without new vertices no end is recorded, as at the very first moveTo.
    if (m_vertices.size() == m_start)
        return;
    m_ends.append(static_cast<int>(m_vertices.size()));
    m_start = static_cast<int>(m_vertices.size());
}
