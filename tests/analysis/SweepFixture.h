// The parts of the sweep core tests: a sink that keeps the points and the stages in
// which they were shown (RecordingProgress records the gauge and can press Stop).
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "analysis/common/core/ParameterSweep.h"
#include "CoreModelTest.h"
#include "RecordingProgress.h"

struct SweepPoint {
    double x, y;
};

class CollectingSweepSink : public SweepSink {
public:
    void addPoint(double x, double y) override { points.push_back({x, y}); }
    // Records how many points there were when the points so far were shown.
    void showPointsSoFar() override { stages.push_back(points.size()); }

    std::vector<double> xs() const
    {
        std::vector<double> values;
        for (const SweepPoint& point : points)
            values.push_back(point.x);
        return values;
    }
    std::vector<double> ys() const
    {
        std::vector<double> values;
        for (const SweepPoint& point : points)
            values.push_back(point.y);
        return values;
    }

    std::vector<SweepPoint> points;
    std::vector<std::size_t> stages;
};

// Runs a compute core on the model and collects its points; the sweep is expected to
// end as given.
template <class Settings>
CollectingSweepSink collectSweep(SweepEnd (*compute)(ModelState&, const Settings&, SweepSink&, ProgressSink&),
                                 ModelState& model, const Settings& settings, SweepEnd expected = SweepEnd::Completed)
{
    CollectingSweepSink sink;
    RecordingProgress progress;
    EXPECT_EQ(compute(model, settings, sink, progress), expected);
    return sink;
}

// The sorted values of a column's points, those closer than `tolerance` counted once.
inline std::vector<double> distinctValues(std::vector<double> values, double tolerance)
{
    std::sort(values.begin(), values.end());
    std::vector<double> distinct;
    for (double value : values) {
        if (distinct.empty() || std::fabs(value - distinct.back()) > tolerance)
            distinct.push_back(value);
    }
    return distinct;
}
