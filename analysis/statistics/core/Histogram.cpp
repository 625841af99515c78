// The histogram's counts and its picture geometry.
#include "analysis/statistics/core/Histogram.h"

#include <algorithm>
#include <cmath>

#include "platform/core/NumberText.h"

namespace {

// Counts a sorted sample into 20 bins of equal width and turns the counts into rectangles, lines
// and texts at pixel positions. histogramCounts comes first; its result goes to histogramPicture
// together with the sample's size and extremes. Pixel y grows downwards, so heights are subtracted
// from FrameBottom.
constexpr int FrameLeft = 50;
constexpr int FrameTop = 14;
constexpr int FrameRight = 270;
constexpr int FrameBottom = 290;
// Twenty bars fill the frame exactly: 50 + 20 * 11 = 270, which is FrameRight.
constexpr int BarWidth = 11;
// Four fifths of the frame's inner height: the tallest bar, and the fourth of five
// ticks of 55.2 pixels each.
constexpr long double TallestBar = 220.8L;
constexpr long double TickSpacing = 55.2L;
// Four bar widths, so each of these ticks stands at the left edge of a bar.
constexpr int HorizontalTickSpacing = 44;
// Blank pixels that keep neighbouring labels apart.
constexpr int LabelGap = 4;

int rounded(long double value) { return static_cast<int>(std::nearbyint(value)); }

}

HistogramCounts histogramCounts(const std::vector<long double>& sorted)
{
    HistogramCounts counts{};
    if (sorted.empty())
        return counts;
    const long double min = sorted.front();
    const long double width = (sorted.back() - min) / HistogramBins;
    std::size_t i = 0;
    for (int bin = 1; bin < HistogramBins; ++bin) {
        const long double upper = min + bin * width;
        // Since the sample ascends, i never has to go back. The strict comparison sends a value on
        // a bound to the next bin: for a sample from 0 to 20 the width is 1, and the value 1 is
        // counted in the second bin.
        while (i < sorted.size() && sorted[i] < upper) {
            ++counts[static_cast<std::size_t>(bin - 1)];
            ++i;
        }
    }
    // Taking the remainder, with no comparison against the maximum, makes the counts add up to the
    // sample size however the bounds were rounded.
    counts[HistogramBins - 1] += static_cast<int>(sorted.size() - i);
    return counts;
}

HistogramPicture histogramPicture(const HistogramCounts& counts, int n, long double min, long double max,
                                  const LabelWidth& widthOf)
{
    HistogramPicture picture;
    picture.frame = {FrameLeft, FrameTop, FrameRight, FrameBottom};

    const int tallest = *std::max_element(counts.begin(), counts.end());
    const long double scale = TallestBar / tallest;
    for (int b = 0; b < HistogramBins; ++b) {
        // With a tallest bin of 40, a bin of 10 has its top at 290 - 55.2 = 234.8, rounded to 235.
        // An empty bin gets top = FrameBottom and so no height.
        const int top = rounded(FrameBottom - counts[static_cast<std::size_t>(b)] * scale);
        picture.bars[static_cast<std::size_t>(b)] = {FrameLeft + BarWidth * b, top, FrameLeft + BarWidth * (b + 1),
                                                     FrameBottom};
    }

    for (int t = 1; t <= 5; ++t) {
        const int y = rounded(FrameBottom - TickSpacing * t);
        picture.ticks.push_back({FrameLeft, y, FrameLeft - 5, y});
        // Tick 4 is level with the tallest bar, so a tick is worth a quarter of its count: for 40
        // of 100 values tick 1 reads 0.10 and tick 5 reads 0.50.
        const long double share = t * 0.25L * tallest / n;
        picture.labels.push_back({20, rounded(FrameBottom - 6 - TickSpacing * t), formatFixed(share, 2, 2)});
    }
    picture.ticks.push_back({FrameLeft, FrameBottom - 1, FrameLeft - 5, FrameBottom - 1});
    picture.labels.push_back({27, FrameBottom - 7, "0"});

    const int valuesTop = FrameBottom + 6;
    const std::string maxText = formatFixed(max, 3, 3);
    // Fixed before the loop because the other labels must end short of it. A text 50 pixels wide
    // starts at min(256, 246) = 246.
    const int maxLeft = std::min(FrameRight - 14, HistogramAreaRight - widthOf(maxText));
    int freeFrom = 0;   // where the next label may start
    for (int t = 0; t <= 4; ++t) {
        const int x = FrameLeft + HorizontalTickSpacing * t;
        picture.ticks.push_back({x, FrameBottom, x, FrameBottom + 5});
        const std::string text = formatFixed(min + t * (max - min) / 5, 3, 3);
        const int left = x - 14;
        const int right = left + widthOf(text);
        // freeFrom moves only when a label is written, so each candidate is held against the last
        // one shown. With texts 50 pixels wide the first ends at 86 and frees 90; the second, at
        // 80, is dropped, and the third, at 124, is kept.
        if (t == 0 || (left >= freeFrom && right + LabelGap <= maxLeft)) {
            picture.labels.push_back({left, valuesTop, text});
            freeFrom = right + LabelGap;
        }
    }
    picture.ticks.push_back({FrameRight - 1, FrameBottom - 1, FrameRight - 1, FrameBottom + 6});
    picture.labels.push_back({maxLeft, valuesTop, maxText});
    return picture;
}
