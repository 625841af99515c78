// The points that an analysis produced, as the tests compare them: those a compute core
// gave its sink, and the coordinates of a plot series.
#pragma once

#include <vector>

#include "analysis/common/core/PointSink.h"
#include "platform/plot/PlotSeries.h"

struct Point {
    double x, y;
};

// Keeps every point a core adds, in order.
class CollectingSink : public PointSink {
public:
    void addPoint(double x, double y) override { points.push_back({x, y}); }
    std::vector<Point> points;
};

inline std::vector<double> xs(const PlotSeries& series)
{
    std::vector<double> values;
    for (int i = 0; i < series.count(); ++i)
        values.push_back(series.x(i));
    return values;
}

inline std::vector<double> ys(const PlotSeries& series)
{
    std::vector<double> values;
    for (int i = 0; i < series.count(); ++i)
        values.push_back(series.y(i));
    return values;
}
