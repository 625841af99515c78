// Where the printed picture lands on the printable area: the scaling of the millimetre
// rectangle, halves rounded to the even neighbour, and the dependent position maxima.
#include <gtest/gtest.h>

#include "output/core/PrintGeometry.h"

TEST(PrintGeometry, ScalesTheMillimetreRectangleToThePrintableArea)
{
    struct Case {
        const char* label;
        PageRectMM rect;   // left, top, width, height
        long long printableWidth, printableHeight;
        DeviceRect expected;   // x, y, width, height
    };
    const Case cases[] = {
        // 4800 x 30/210 = 685.71, 6800 x 30/297 = 686.87, 2285.71 and 2289.56.
        {"the defaults", {30, 30, 100, 100}, 4800, 6800, {686, 687, 2286, 2290}},
        {"the whole page", {0, 0, 210, 297}, 4800, 6800, {0, 0, 4800, 6800}},
        {"a landscape area", {0, 0, 210, 297}, 6800, 4800, {0, 0, 6800, 4800}},
        // Half the page width is exact: 2.5 and 0.5 go down, 3.5 and 1.5 up, to even.
        {"2.5 to 2", {105, 0, 105, 297}, 5, 297, {2, 0, 2, 297}},
        {"3.5 to 4", {105, 0, 105, 297}, 7, 297, {4, 0, 4, 297}},
        {"0.5 to 0", {105, 0, 105, 297}, 1, 297, {0, 0, 0, 297}},
        {"1.5 to 2", {105, 0, 105, 297}, 3, 297, {2, 0, 2, 297}},
        {"the smallest picture", {0, 0, 10, 10}, 2100, 2970, {0, 0, 100, 100}},
        // A position beyond the page's edge is scaled as it stands.
        {"beyond the right edge", {30, 30, 200, 100}, 4200, 2970, {600, 300, 4000, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const DeviceRect got = printRectOnPage(c.rect, c.printableWidth, c.printableHeight);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

TEST(PrintGeometry, KeepsThePictureOnThePage)
{
    EXPECT_EQ(maxLeftMM(100), 110);
    EXPECT_EQ(maxTopMM(100), 197);
    EXPECT_EQ(maxLeftMM(200), 10);
    EXPECT_EQ(maxLeftMM(210), 0);
    EXPECT_EQ(maxTopMM(297), 0);
}
