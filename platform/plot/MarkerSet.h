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
            pixelBits().add(pixel.x(), pixel.y());
            return;
        }
        if (m_onWholePixels)
            pixel = onWholePixel(pixel, m_offset);
        if (pixel.x() >= m_area.left() && pixel.x() <= m_area.right() && pixel.y() >= m_area.top()
            && pixel.y() <= m_area.bottom())
            m_list.append(pixel);
    }

    bool oncePerPixel() const { return m_oncePerPixel; }

    // The bits of a set that draws once per pixel, for a loop over many points: a copy
    // of the area's numbers that the compiler keeps in registers, and the bits. A point
    // takes its column and row from its pixel position, then sets the bit of both.
    class PixelBits {
    public:
        // The column or row of the whole pixel that onWholePixel gives for a position,
        // counted from the area's first; outside the area (or not a number) Outside.
        static constexpr long Outside = -1;
        long column(double x) const { return indexIn(x, m_offsetX, m_left, m_width); }
        long row(double y) const { return indexIn(y, m_offsetY, m_top, m_height); }

        [[gnu::always_inline]] void set(long column, long row)
        {
            if (column == Outside || row == Outside)
                return;
            const std::size_t bit = static_cast<std::size_t>(row) * m_width + static_cast<std::size_t>(column);
            // Points in a row often share their pixel: setting its bit again would wait
            // for the previous store.
            if (bit == m_lastBit)
                return;
            m_lastBit = bit;
            m_bits[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }

        void add(double x, double y) { set(column(x), row(y)); }

    private:
        friend class MarkerSet;
        PixelBits(QPointF offset, long left, long top, std::size_t width, std::size_t height, std::uint64_t* bits)
            : m_offsetX(offset.x()), m_offsetY(offset.y()), m_left(left), m_top(top), m_width(width),
              m_height(height), m_bits(bits)
        {
        }

        // Positions up to this magnitude convert to whole numbers exactly: a position
        // far outside the area is left out before it is converted, the rest take the
        // floor of wholePixel in whole numbers.
        static constexpr double WholeNumberBand = 0x1p40;
        [[gnu::always_inline]] static long indexIn(double position, double offset, long first, std::size_t count)
        {
            const double shifted = position + offset + 0.5;
            if (!std::isless(std::fabs(shifted), WholeNumberBand))
                return Outside;
            const long truncated = static_cast<long>(shifted);
            const long index = (static_cast<double>(truncated) > shifted ? truncated - 1 : truncated) - first;
            return static_cast<unsigned long>(index) < count ? index : Outside;
        }

        double m_offsetX, m_offsetY;
        long m_left, m_top;
        std::size_t m_width, m_height;
        std::uint64_t* m_bits;
        std::size_t m_lastBit = ~std::size_t{0};
    };
    // Only for a set that draws once per pixel.
    PixelBits pixelBits()
    {
        return {m_offset, m_left, m_top, m_width, m_height, m_drawn.data()};
    }

    // The positions to draw: in the order added, or once per pixel row by row.
    QVector<QPointF> positions() const;

private:
    QRectF m_area;
    bool m_onWholePixels;
    bool m_oncePerPixel;
    QPointF m_offset;
    long m_left = 0, m_top = 0;  // the area's first device pixel
    std::size_t m_width = 0, m_height = 0;
    std::vector<std::uint64_t> m_drawn;
    QVector<QPointF> m_list;
};
