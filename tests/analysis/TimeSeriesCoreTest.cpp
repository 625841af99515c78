// The time series' computation without a window: time axes, points and step counts,
// failed steps, and the time windows that cannot be computed.
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "analysis/timeseries/core/TimeSeriesCore.h"
#include "CoreModelTest.h"
#include "RefusalCheck.h"
#include "SeriesPoints.h"

namespace {

// A discrete model whose x counts the steps taken and whose step from x = failAt fails
// with a division by zero (an arithmetic fault: no message).
std::string countingModel(int failAt = -1)
{
    // With the default of -1 the branch is never taken, because x starts at 0 or above in these
    // tests and grows by one per step. With failAt = 36 the steps from x = 0 to x = 35 succeed,
    // and the 37th step fails.
    return "if x == " + std::to_string(failAt) + " then x = x/0 end\r\nx = x + 1";
}

// The variable keeps its default, which plots x in these tests; a test that needs another slot
// sets it on the returned settings.
TimeSeriesSettings discrete(int plotted, int notPlotted, int timeStep)
{
    TimeSeriesSettings settings;
    settings.discrete = true;
    settings.pointsPlotted = plotted;
    settings.pointsNotPlotted = notPlotted;
    settings.timeStep = timeStep;
    return settings;
}

TimeSeriesSettings continuous(long double start, long double end)
{
    TimeSeriesSettings settings;
    settings.discrete = false;
    settings.startTime = start;
    settings.endTime = end;
    return settings;
}

// A test loads its model first and then calls run(), which takes the step size from the loaded
// model and hands back the points that the computation delivered to the sink.
class TimeSeriesCoreTest : public CoreModelTest {
protected:
    std::vector<Point> run(const TimeSeriesSettings& settings)
    {
        const std::optional<TimeSeriesWindow> window = timeSeriesWindow(settings, model.RungeKuttaStepSize);
        EXPECT_TRUE(window.has_value());
        CollectingSink sink;
        // The check above cannot be an ASSERT, since that returns no value and run() must return
        // one. The window is therefore tested again before it is dereferenced, and a refused
        // window gives an empty list besides the recorded failure.
        if (window)
            computeTimeSeriesPoints(model, settings, *window, sink);
        return sink.points;
    }
};

}

// The axis starts at notPlotted * timeStep and ends at (plotted + notPlotted) * timeStep. For {20,
// 10, 5} that is 10 * 5 = 50 and 30 * 5 = 150, with 21 points 5 apart, because both ends are
// plotted.
TEST_F(TimeSeriesCoreTest, DiscreteSeriesArePlacedAtTheMultiplesOfTheTimeStep)
{
    struct Case {
        int plotted, notPlotted, timeStep;
        double start, end;
    };
    const Case cases[] = {{2, 0, 1, 0, 2}, {20, 10, 5, 50, 150}, {100, 100, 1, 100, 200}};
    for (const Case& c : cases) {
        load("x=0", "", "", countingModel());
        const TimeSeriesSettings settings = discrete(c.plotted, c.notPlotted, c.timeStep);
        const std::optional<TimeSeriesWindow> window = timeSeriesWindow(settings, 0.01L);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->start, c.start);
        EXPECT_EQ(window->end, c.end);

        const std::vector<Point> points = run(settings);
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.plotted + 1)) << c.plotted;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Time and state are compared exactly: both are small whole numbers, which a double
            // holds without rounding. A skipped or doubled step would shift y against x.
            const double time = c.start + static_cast<double>(i) * c.timeStep;
            EXPECT_EQ(points[i].x, time);
            EXPECT_EQ(points[i].y, time) << "the state after exactly that many steps";
        }
        EXPECT_FALSE(model.ComputationAborted);
    }
}

// A failure keeps the points delivered before it and sets the flag, even when the series is
// already complete. In the third case the points 0, 1 and 2 are out before the step from x = 2
// fails, which shows that one more step is taken after the last point.
TEST_F(TimeSeriesCoreTest, AFailedStepEndsTheSeriesThere)
{
    struct Case {
        int plotted, notPlotted, failAt;
        std::size_t points;
    };
    const Case cases[] = {
        {100, 0, 36, 37},  // the state at t = 37 fails: t = 0 .. 36 stay
        {50, 10, 5, 0},    // the transient fails: no points
        {2, 0, 2, 3},      // the step after the last point fails: the series is complete
    };
    for (const Case& c : cases) {
        load("x=0", "", "", countingModel(c.failAt));
        const std::vector<Point> points = run(discrete(c.plotted, c.notPlotted, 1));
        EXPECT_EQ(points.size(), c.points) << c.failAt;
        EXPECT_TRUE(model.ComputationAborted) << c.failAt;
        if (!points.empty()) {
            // The last point holds the number of steps taken up to it: for the first case 37 - 1 +
            // 0 = 36. The case without points is left out, as back() needs a non-empty vector.
            EXPECT_EQ(points.back().y, static_cast<double>(c.points - 1 + c.notPlotted));
        }
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TimeSeriesCoreTest, TheRunStartsFromTheInitialValuesAndClearsTheFlag)
{
    load("x=7", "", "", countingModel());
    // The flag is raised beforehand, as if an earlier run had failed, so that the last check can
    // tell a cleared flag from one that was never set.
    model.ComputationAborted = true;
    const std::vector<Point> points = run(discrete(2, 0, 1));
    ASSERT_EQ(points.size(), 3u);
    // Without a transient the first point is the state before any step, hence 7 and not 8.
    EXPECT_EQ(points[0].y, 7);
    EXPECT_FALSE(model.ComputationAborted);
}

TEST_F(TimeSeriesCoreTest, AnAuxiliaryPlotVariableIsPlottedFromItsSlot)
{
    load("x=0", "", "k", "x = x + 1\r\nk = 10 * x");
    TimeSeriesSettings settings = discrete(2, 1, 1);
    // Slots count from 1, the model's variables first and the auxiliary plot variables after them:
    // x is slot 1, k slot 2. The one step not plotted gives k a value before the first point, so
    // the points hold 10, 20 and 30.
    settings.variable = 2;
    const std::vector<Point> points = run(settings);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].y, 10);
    EXPECT_EQ(points[2].y, 30);
}

TEST_F(TimeSeriesCoreTest, ContinuousSeriesSpreadTheirPointsOverTheWindow)
{
    // dx/dt = 1 from x = 0: the state after n steps of h is n * h.
    struct Case {
        long double start, end;
        int points, transient;
    };
    // Transient and plotted steps are the start time and the window's length divided by the step
    // size: 1 / 0.01 = 100 steps to reach the start, then 0.05 / 0.01 = 5 intervals, which make 6
    // points.
    const Case cases[] = {{0, 0.05L, 6, 0}, {1, 1.05L, 6, 100}, {100, 200, 10001, 10000}};
    for (const Case& c : cases) {
        load("x=0", "", "", "x = 1", ModelKindContinuous, 0.01L);
        const std::optional<TimeSeriesWindow> window = timeSeriesWindow(continuous(c.start, c.end), 0.01L);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->transient, c.transient);
        EXPECT_EQ(window->plotted, c.points - 1);

        const std::vector<Point> points = run(continuous(c.start, c.end));
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.points));
        EXPECT_EQ(points.front().x, static_cast<double>(c.start));
        EXPECT_EQ(points.back().x, static_cast<double>(c.end));
        for (std::size_t g = 0; g < points.size(); ++g) {
            // The times are spread evenly between start and end instead of being summed step by
            // step, so they match exactly once rounded to double. The state is a sum of many steps
            // and gets a tolerance.
            const double expected = static_cast<double>(c.start + g * (c.end - c.start) / (c.points - 1));
            EXPECT_EQ(points[g].x, expected);
            EXPECT_NEAR(points[g].y, (c.transient + static_cast<double>(g)) * 0.01, 1e-9);
        }
    }
}

// The times and the step size are exact in binary, so the quotients are true halves: 0.25 / 0.5 =
// 0.5 goes down to 0 and 0.75 / 0.5 = 1.5 goes up to 2. Rounding halves up would give 1 for the
// first.
TEST_F(TimeSeriesCoreTest, CountsRoundHalvesToEven)
{
    const TimeSeriesSettings settings[] = {continuous(0.25L, 2.25L), continuous(0.75L, 2.75L)};
    const int transients[] = {0, 2};
    for (int i = 0; i < 2; ++i) {
        const std::optional<TimeSeriesWindow> window = timeSeriesWindow(settings[i], 0.5L);
        ASSERT_TRUE(window);
        EXPECT_EQ(window->transient, transients[i]);
        EXPECT_EQ(window->plotted, 4);
    }
}

TEST(TimeSeriesWindow, WindowsThatCannotBeComputed)
{
    struct Case {
        const char* label;
        TimeSeriesSettings settings;
        long double stepSize;
    };
    TimeSeriesSettings slotZero = discrete(2, 0, 1);
    slotZero.variable = 0;
    TimeSeriesSettings slotBeyond = discrete(2, 0, 1);
    slotBeyond.variable = MaxSlots + 1;
    // Some limits in numbers: 0.004 / 0.01 rounds to no interval at all, 1e4 / 1e-12 is 1e16
    // steps, and (1000000 + 100000) * 3000 is 3.3e9 steps, above 2147483647. With a time step of
    // 1000 the same run needs 1.1e9 steps and passes.
    const Case cases[] = {
        {"step size zero", continuous(0, 1), 0},
        {"negative step size", continuous(0, 1), -0.01L},
        {"end before start", continuous(1, 0), 0.01L},
        {"no interval", continuous(1, 1.004L), 0.01L},
        {"negative start", continuous(-1, 5), 0.01L},
        {"more steps than 32 bits hold", continuous(0, 1e4L), 1e-12L},
        {"huge start", continuous(1e30L, 2e30L), 0.01L},
        {"discrete steps beyond 32 bits", discrete(1000000, 100000, 3000), 0.01L},
        {"time step zero", discrete(2, 0, 0), 0.01L},
        {"negative transient", discrete(2, -1, 1), 0.01L},
        {"slot 0", slotZero, 0.01L},
        {"slot beyond the state", slotBeyond, 0.01L},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(timeSeriesWindow(c.settings, c.stepSize).has_value()) << c.label;
    EXPECT_TRUE(timeSeriesWindow(discrete(1000000, 100000, 1000), 0.01L).has_value()) << "the largest discrete run";
}

TEST(TimeSeriesWindow, RefusalsSayWhy)
{
    struct Case {
        TimeSeriesSettings settings;
        long double stepSize;
        TimeSeriesStart start;
        const char* message;   // nullptr: accepted
    };
    // The message separates three outcomes: a text, an empty text for a silent refusal, and
    // nullptr for acceptance. The point limit is met from both sides: 100000 / 0.01 gives 10000000
    // intervals and one point too many, 99999.99 gives exactly 10000000 points. A start at 3e7
    // plots few points but needs 3e9 steps to get there.
    const Case cases[] = {
        {continuous(0, 1), 0, TimeSeriesStart::Recompute, "The step size of a continuous model must be greater than 0."},
        {continuous(1, 0), 0.01L, TimeSeriesStart::Recompute, "The end time must lie after the start time."},
        {continuous(-1, 5), 0.01L, TimeSeriesStart::Recompute, "The start time must not be negative."},
        {continuous(1, 1.004L), 0.01L, TimeSeriesStart::Recompute, "The time window is shorter than one step."},
        {continuous(1, 1.005L), 0.01L, TimeSeriesStart::Recompute, "The time window is shorter than one step."},
        {continuous(0, 100000), 0.01L, TimeSeriesStart::Recompute,
         "The time window holds 10000001 points; at most 10000000 can be plotted."},
        {continuous(0, 99999.99L), 0.01L, TimeSeriesStart::Recompute, nullptr},
        {continuous(0, 1e4L), 1e-12L, TimeSeriesStart::Recompute,
         "The time window holds 1E16 points; at most 10000000 can be plotted."},
        {continuous(3e7L, 3e7L + 1), 0.01L, TimeSeriesStart::Recompute,
         "The run needs more than 2147483647 model steps: plot fewer points."},
        {discrete(1000000, 100000, 3000), 0.01L, TimeSeriesStart::Recompute,
         "The run needs more than 2147483647 model steps: plot fewer points."},
        // The settings dialog's own rule, silent: three steps at least, from time 0 on.
        {continuous(0, 0.03L), 0.01L, TimeSeriesStart::SettingsOk, ""},
        {continuous(0, 0.03L), 0.01L, TimeSeriesStart::Recompute, nullptr},
        {continuous(0, 0.0301L), 0.01L, TimeSeriesStart::SettingsOk, nullptr},
        {continuous(0, 1), 0, TimeSeriesStart::SettingsOk, "The step size of a continuous model must be greater than 0."},
    };
    for (const Case& c : cases) {
        // The third argument is the number of slots the model uses; with 1, the default variable
        // is accepted.
        const std::optional<Refusal> refusal = validateTimeSeries(c.settings, c.stepSize, 1, c.start);
        EXPECT_TRUE(refusesWith(refusal, c.message));
    }

    // A slot that the state vector has, but beyond the model's variables and auxiliary
    // plot variables: the editor has dropped the variable since the dialog listed it.
    TimeSeriesSettings second = discrete(2, 0, 1);
    second.variable = 2;
    EXPECT_TRUE(refusesWith(validateTimeSeries(second, 0.01L, 1, TimeSeriesStart::Recompute),
                            "Choose the variable to plot."));
    EXPECT_TRUE(refusesWith(validateTimeSeries(second, 0.01L, 2, TimeSeriesStart::Recompute), nullptr));
}
