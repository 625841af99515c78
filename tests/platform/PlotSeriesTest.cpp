// A plot series' points and extents.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include <qcustomplot.h>

#include "platform/plot/PlotSeries.h"
#include "platform/plot/core/PlotBounds.h"

TEST(PlotSeries, KeepsPointsInInsertionOrder)
{
    // A phase orbit goes back and forth in x; nothing may sort it.
    const double xs[] = {3, -1, 2, 2, -5, 0.5};
    // x = 2 occurs twice, with y = -1 and y = 4, so merging points by x would lose one of them.
    const double ys[] = {0, 1, -1, 4, 2, 2};
    PlotSeries series;
    for (int i = 0; i < 6; ++i)
        series.addPoint(xs[i], ys[i]);
    ASSERT_EQ(series.count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(series.x(i), xs[i]) << i;
        EXPECT_EQ(series.y(i), ys[i]) << i;
    }
}

TEST(PlotSeries, ExtentsCoverTheFinitePoints)
{
    PlotSeries series;
    EXPECT_FALSE(series.hasExtents());
    series.addPoint(1.5, -2);
    series.addPoint(-4, 7);
    // A point counts towards the extents only if both coordinates are finite: the y of 100 beside
    // an infinite x must not raise the maximum above 7.
    series.addPoint(std::numeric_limits<double>::infinity(), 100);
    series.addPoint(0, std::nan(""));
    series.addPoint(3, 0.25);
    EXPECT_TRUE(series.hasExtents());
    EXPECT_EQ(series.minX(), -4);
    EXPECT_EQ(series.maxX(), 3);
    EXPECT_EQ(series.minY(), -2);
    EXPECT_EQ(series.maxY(), 7);
    EXPECT_EQ(series.count(), 5) << "points that cannot be drawn are still kept";
}

TEST(PlotSeries, ExtentsLeaveOutWhatNoPlotCanShow)
{
    // Any range between two values within the limit is one the plot library shows.
    ASSERT_EQ(2 * LargestPlotBound, QCPRange::maxRange);
    // A range from -limit to limit has exactly the greatest width the library allows, which is
    // what the assertion above establishes.
    const double limit = LargestPlotBound;
    PlotSeries series;
    series.addPoint(0, 1);
    series.addPoint(1, 1e200);
    series.addPoint(2, 1e300);
    // The limit itself is already outside, so the smallest x stays 0, whereas 0.99 of it in the
    // next point still counts and becomes the smallest y.
    series.addPoint(-limit, 5);
    series.addPoint(3, -limit * 0.99);
    EXPECT_EQ(series.minX(), 0);
    EXPECT_EQ(series.maxX(), 3);
    EXPECT_EQ(series.minY(), -limit * 0.99);
    EXPECT_EQ(series.maxY(), 1e200);
}

namespace {

struct GrowthCase {
    std::vector<double> xs;
    bool grows;
};

}

TEST(PlotSeries, KnowsWhetherItsXGrowsWithTheIndex)
{
    const double nan = std::nan("");
    // A NaN between neighbours breaks the growth, but a lone NaN has no neighbour to be compared
    // with and counts as growing, like the empty series.
    const GrowthCase cases[] = {
        {{}, true},
        {{5}, true},
        {{0, 1, 1, 2, 10}, true},  // equal neighbours still grow
        {{0, 1, 0.5}, false},
        {{0, nan, 1}, false},
        {{nan}, true},
        {{3, -std::numeric_limits<double>::infinity()}, false},
    };
    for (const GrowthCase& c : cases) {
        PlotSeries series;
        for (const double x : c.xs)
            series.addPoint(x, 0);
        EXPECT_EQ(series.xGrowsWithIndex(), c.grows) << ::testing::PrintToString(c.xs);
    }
    // Going from 2 to 1 first makes the answer false, so the final true can only come from clear
    // resetting it.
    PlotSeries series;
    series.addPoint(2, 0);
    series.addPoint(1, 0);
    series.clear();
    series.addPoint(1, 0);
    series.addPoint(2, 0);
    EXPECT_TRUE(series.xGrowsWithIndex()) << "a cleared series starts again";
}

TEST(PlotSeries, ClearRemovesPointsAndExtents)
{
    PlotSeries series;
    series.addPoint(10, 20);
    series.clear();
    EXPECT_EQ(series.count(), 0);
    EXPECT_FALSE(series.hasExtents());
    // Negative values show up leftovers: an old maximum of 20, or one reset to 0, would stay above
    // -2.
    series.addPoint(-1, -2);
    EXPECT_EQ(series.x(0), -1);
    EXPECT_EQ(series.minX(), -1);
    EXPECT_EQ(series.maxY(), -2);
}
