// The 20-bin histogram of a sorted sample and the picture of it, in the statistics
// window's client pixels: what is drawn where, without drawing it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

constexpr int HistogramBins = 20;
using HistogramCounts = std::array<int, HistogramBins>;

// Bin j (1..19) counts the values below min + j * w, w = (max - min) / 20, that no lower
// bin took; bin 20 takes all the rest, the maximum among them. A constant sample (w = 0)
// lies wholly in bin 20.
HistogramCounts histogramCounts(const std::vector<long double>& sorted);

// A rectangle that covers its left and top edge but not its right and bottom edge.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// An axis-parallel line from its first point up to, but not including, its second.
struct PixelLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// A text placed by its top-left corner.
struct PixelText {
    int x = 0;
    int y = 0;
    std::string text;
};

struct HistogramPicture {
    PixelRect frame;                                 // white, black outline
    std::array<PixelRect, HistogramBins> bars{};     // blue, black outline; empty for an empty bin
    std::vector<PixelLine> ticks;                    // vertical axis first, then horizontal
    std::vector<PixelText> labels;                   // in the order of their ticks
};

// The width in pixels that a label's text takes as the window paints it.
using LabelWidth = std::function<int(const std::string&)>;

// The histogram is drawn left of this x; the statistics lie right of it.
constexpr int HistogramAreaRight = 296;

// The picture of the counts of a sample of n values from min to max: a frame from
// (50, 14) to (270, 290), bars 11 pixels wide standing on its bottom, the tallest 220.8
// pixels high; the vertical axis labelled with relative frequencies (its fourth tick level
// with the tallest bar, labelled M/n, two decimals), the horizontal one with five values
// from min and the maximum (three decimals). Needs n > 0 and a non-empty bin.
//
// Labels never run into one another: the maximum's label moves left as far as it must to
// end inside the histogram's area, and a label of the four values between the minimum
// and the maximum that would touch the label before it or the maximum's is left out
// (its tick stays), so wide values such as 3.4E165 get every other label.
HistogramPicture histogramPicture(const HistogramCounts& counts, int n, long double min, long double max,
                                  const LabelWidth& widthOf);
