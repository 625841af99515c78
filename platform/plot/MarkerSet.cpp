// The positions of a series' markers, once per pixel where that draws the same picture.
#include "platform/plot/MarkerSet.h"

#include <cmath>

MarkerSet::MarkerSet(const QRectF& area, bool onWholePixels, bool oncePerPixel, QPointF offset)
    : m_area(area), m_onWholePixels(onWholePixels), m_oncePerPixel(oncePerPixel && onWholePixels), m_offset(offset)
{
    // An empty area keeps a width and height of zero, so PixelBits finds every position outside
    // and no bit is ever set.
    if (!m_oncePerPixel || area.isEmpty())
        return;
    m_left = static_cast<long>(std::floor(area.left() + offset.x()));
    m_top = static_cast<long>(std::floor(area.top() + offset.y()));
    // Both edges count as inside, hence the one more: device edges at 0 and 10 give 11 columns.
    m_width = static_cast<std::size_t>(static_cast<long>(std::ceil(area.right() + offset.x())) - m_left + 1);
    m_height = static_cast<std::size_t>(static_cast<long>(std::ceil(area.bottom() + offset.y())) - m_top + 1);
    // Rounded up to whole words: 11 by 11 pixels are 121 bits and take 2 words.
    m_drawn.assign((m_width * m_height + 63) / 64, 0);
}

QVector<QPointF> MarkerSet::positions() const
{
    if (!m_oncePerPixel)
        return m_list;
    QVector<QPointF> positions;
    for (std::size_t word = 0; word < m_drawn.size(); ++word) {
        // Clearing the lowest set bit each time costs one step per marker, not per pixel.
        for (std::uint64_t bits = m_drawn[word]; bits != 0; bits &= bits - 1) {
            const std::size_t bit = word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
            // Undoes the numbering of PixelBits::set: at width 11, bit 25 is column 3, row 2.
            // Taking the offset away returns to the painter's coordinates.
            positions.append(QPointF(static_cast<double>(m_left + static_cast<long>(bit % m_width)) - m_offset.x(),
                                     static_cast<double>(m_top + static_cast<long>(bit / m_width)) - m_offset.y()));
        }
    }
    return positions;
}
