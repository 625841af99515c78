// The printed picture's rectangle in device pixels.
#include "output/core/PrintGeometry.h"

#include <cmath>

namespace {

// The default rounding mode rounds halves to even; nothing in the program changes it.
long long scaled(long long extent, int mm, int pageMM)
{
    const long double fraction = static_cast<long double>(mm) / static_cast<long double>(pageMM);
    return std::llrint(static_cast<long double>(extent) * fraction);
}

}

DeviceRect printRectOnPage(const PageRectMM& rect, long long printableWidth, long long printableHeight)
{
    return {scaled(printableWidth, rect.left, PageWidthMM), scaled(printableHeight, rect.top, PageHeightMM),
            scaled(printableWidth, rect.width, PageWidthMM), scaled(printableHeight, rect.height, PageHeightMM)};
}
