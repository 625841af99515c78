// Where the printed picture goes: a rectangle in whole millimetres on an A4 page in
// portrait, laid over the printer's printable area.
#pragma once

constexpr int PageWidthMM = 210;
constexpr int PageHeightMM = 297;

// The picture's rectangle on the page, from the page's top-left corner.
struct PageRectMM {
    int left = 30;
    int top = 30;
    int width = 100;
    int height = 100;
};

// A rectangle in device pixels of the printable area.
struct DeviceRect {
    long long x = 0;
    long long y = 0;
    long long width = 0;
    long long height = 0;
    bool operator==(const DeviceRect&) const = default;
};

// The picture's place on a printable area of printableWidth x printableHeight device
// pixels: each millimetre value as a fraction of the page (computed in long double
// before the multiplication), scaled to the area and rounded to the nearest integer,
// a value exactly halfway to the even one. The 210 x 297 grid covers the printable
// area whatever its real size or orientation.
DeviceRect printRectOnPage(const PageRectMM& rect, long long printableWidth, long long printableHeight);

// The largest left and top positions that keep a picture of that size on the page.
constexpr int maxLeftMM(int width) { return PageWidthMM - width; }
constexpr int maxTopMM(int height) { return PageHeightMM - height; }
