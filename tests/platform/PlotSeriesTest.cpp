#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/plot/PlotSeries.h"

TEST(PlotSeries, KeepsPointsInInsertionOrder)
{
    // A phase orbit goes back and forth in x; nothing may sort it.
    const double xs[] = {3, -1, 2, 2, -5, 0.5};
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

TEST(PlotSeries, ClearRemovesPointsAndExtents)
{
    PlotSeries series;
    series.addPoint(10, 20);
    series.clear();
    EXPECT_EQ(series.count(), 0);
    EXPECT_FALSE(series.hasExtents());
    series.addPoint(-1, -2);
    EXPECT_EQ(series.x(0), -1);
    EXPECT_EQ(series.minX(), -1);
    EXPECT_EQ(series.maxY(), -2);
}
