// Where a series' markers are drawn: their pixel positions inside an area, each pixel
// once when that draws the same picture.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QVector>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/plot/PixelPolyline.h"

// Markers of one opaque colour on whole pixels draw the same pixels whatever their order
// and however often one pixel is drawn, so once per pixel is enough: a million points of
// a time series draw at most as many markers as the field has pixels.
class MarkerSet {
public:
    // `area` in the painter's pixels; `offset` is the device's translation, after which
    // whole-pixel positions are whole. Once per pixel needs whole pixels.
    MarkerSet(const QRectF& area, bool onWholePixels, bool oncePerPixel, QPointF offset = {});

    // A marker at this position; positions outside the area are left out. Inline: it
    // runs once for every point of a series at every redraw.
    [[gnu::always_inline]] void add(QPointF pixel)
    {
        if (m_oncePerPixel) {
            // The device pixel of the whole pixel that onWholePixel gives; a position
            // outside the area (or not a number) fails the comparisons.
            const double x = std::floor(pixel.x() + m_offset.x() + 0.5) - static_cast<double>(m_left);
            const double y = std::floor(pixel.y() + m_offset.y() + 0.5) - static_cast<double>(m_top);
            if (!(x >= 0 && x < static_cast<double>(m_width) && y >= 0 && y < static_cast<double>(m_height)))
                return;
            const auto bit = static_cast<std::size_t>(static_cast<long>(y) * m_width + static_cast<long>(x));
            m_drawn[bit / 64] |= std::uint64_t{1} << (bit % 64);
            return;
        }
        if (m_onWholePixels)
            pixel = onWholePixel(pixel, m_offset);
        if (pixel.x() >= m_area.left() && pixel.x() <= m_area.right() && pixel.y() >= m_area.top()
            && pixel.y() <= m_area.bottom())
            m_list.append(pixel);
    }

    // The positions to draw: in the order added, or once per pixel row by row.
    QVector<QPointF> positions() const;

private:
    QRectF m_area;
    bool m_onWholePixels;
    bool m_oncePerPixel;
    QPointF m_offset;
    long m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    std::vector<std::uint64_t> m_drawn;
    QVector<QPointF> m_list;
};
