// What the plot draws on a bitmap from the pixels a series needs (a few vertices per
// pixel column, dots on the line left out, a marker once per pixel) is the picture of
// every point.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "platform/plot/PlotSeries.h"
#include "platform/plot/PlotWidget.h"

namespace {

// The line and the markers both take this colour, and seriesPixels counts exact matches of it, so
// nothing else in the picture may be drawn in pure blue.
const QColor seriesColor(0, 0, 255);

struct Range {
    double min, max;
};

// One series to be drawn twice. The function gives the point for each index from 0 to points - 1
// and has to give the same answer on both drawings; xGrows is what the series itself must report
// about its x values.
struct PictureCase {
    const char* name;
    int points;
    std::function<QPointF(int)> point;
    bool line;
    int markerSize;  // 0: one-pixel dots; below 0: no markers
    std::optional<Range> manualY;
    bool xGrows;
};

// Needs step >= 0. The static cache makes a million calls in index order cost one multiplication
// step each, and gives the second drawing the very same values: 0.1, then 3.7 * 0.1 * 0.9 = 0.333,
// and so on.
double logistic(int step)
{
    // The orbit of x = 3.7 x (1 - x) from 0.1, cached step by step.
    static std::vector<double> orbit{0.1};
    while (static_cast<int>(orbit.size()) <= step)
        orbit.push_back(3.7 * orbit.back() * (1 - orbit.back()));
    return orbit[static_cast<std::size_t>(step)];
}

// A walk of steps of +1 and -1 from a fixed seed.
double walk(int step)
{
    static std::vector<double> path{0};
    static unsigned state = 12345;
    while (static_cast<int>(path.size()) <= step) {
        // Unsigned arithmetic wraps, so the sequence is well defined and repeats in every run. Bit
        // 16 picks the direction: the first state is 3554416254, which shifted by 16 gives 54236,
        // an even number, so the walk goes from 0 to -1.
        state = state * 1103515245u + 12345u;
        path.push_back(path.back() + ((state >> 16) & 1 ? 1 : -1));
    }
    return path[static_cast<std::size_t>(step)];
}

QImage drawn(const PictureCase& c, bool everyPoint)
{
    PlotWidget plot;
    plot.resize(566, 292);
    plot.setDrawsEveryPoint(everyPoint);
    PlotSeries series;
    series.setLineAttr(LineAttr{seriesColor, Qt::SolidLine, 1, c.line});
    series.setPointAttr(PointAttr{ptRectangle, std::max(c.markerSize, 0), std::max(c.markerSize, 0), seriesColor,
                                  bsClear, c.markerSize >= 0});
    for (int i = 0; i < c.points; ++i) {
        const QPointF p = c.point(i);
        series.addPoint(p.x(), p.y());
    }
    EXPECT_EQ(series.xGrowsWithIndex(), c.xGrows) << c.name;
    // Scaling is switched off first; otherwise the range would follow the data again and the
    // values outside it would never be tested.
    if (c.manualY) {
        plot.leftAxis().setAutoScale(false);
        plot.leftAxis().setRange(c.manualY->min, c.manualY->max);
    }
    series.setPlot(&plot);
    return plot.toImage();
}

// Both images must have the same size, as b is read at the coordinates of a; drawn() gives every
// plot the same size.
int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

int seriesPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == seriesColor;
    return count;
}

}

TEST(PlotPixels, PicturesAreThoseOfEveryPoint)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PictureCase cases[] = {
        {"a million points of a time series, line and dots", 1000000, [](int i) { return QPointF(i, logistic(i)); },
         true, 0, std::nullopt, true},
        {"a million dots", 1000000, [](int i) { return QPointF(i, logistic(i)); }, false, 0, std::nullopt, true},
        {"line and squares", 100000, [](int i) { return QPointF(i, logistic(i)); }, true, 5, std::nullopt, true},
        {"a walk through a manual range", 1000000, [](int i) { return QPointF(i * 0.001, walk(i)); }, true, 0,
         Range{-40, 25}, true},
        {"gaps and values far outside", 200000,
         [nan](int i) {
             // The order of the tests decides where divisors meet: 3885 is a multiple of both 777
             // and 555 and becomes 1e300. The NaN is only in y, so x still grows with the index.
             const double y = i % 1000 == 0 ? nan : i % 777 == 0 ? 1e300 : i % 555 == 0 ? -1e300 : walk(i);
             return QPointF(i, y);
         },
         true, 0, Range{-100, 100}, true},
        {"a few points per column", 1500, [](int i) { return QPointF(i, logistic(i)); }, true, 0, std::nullopt,
         true},
        {"a line that goes back and forth", 20000,
         [](int i) { return QPointF(std::cos(i * 0.37), std::sin(i * 0.23)); }, true, 0, std::nullopt, false},
        {"a series on one pixel", 1000, [](int) { return QPointF(1, 1); }, true, 0, std::nullopt, true},
    };
    for (const PictureCase& c : cases) {
        const QImage fast = drawn(c, false);
        const QImage full = drawn(c, true);
        // Two blank pictures would also be equal, so the full one must show some of the series
        // before the comparison means anything.
        EXPECT_GT(seriesPixels(full), 0) << c.name;
        EXPECT_EQ(differingPixels(fast, full), 0) << c.name;
    }
}
