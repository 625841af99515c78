// The delay plot's computation without a window: the pairs (x(t), x(t + d)) on a
// counter, the logistic map's graph, the step counts of a continuous model, failed
// steps and the refusals.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "analysis/delay/core/DelayPlotCore.h"
#include "CoreModelTest.h"
#include "SeriesPoints.h"

namespace {

DelayPlotSettings discrete(int delay, int plotted, int notPlotted)
{
    DelayPlotSettings settings;
    settings.discrete = true;
    settings.delaySteps = delay;
    settings.pointsPlotted = plotted;
    settings.pointsNotPlotted = notPlotted;
    return settings;
}

// The three times are in the model's time units; delayCounts turns them into steps with the step
// size given at load.
DelayPlotSettings continuous(long double delay, long double start, long double end)
{
    DelayPlotSettings settings;
    settings.discrete = false;
    settings.delayTime = delay;
    settings.startTime = start;
    settings.endTime = end;
    return settings;
}

class DelayPlotCoreTest : public CoreModelTest {
protected:
    // Needs a loaded model. The sink is emptied before the refusal is looked at, so a refused run
    // cannot leave the points of an earlier run for a test to read.
    DelayCounts run(const DelayPlotSettings& settings)
    {
        const DelayCountsOrRefusal counts = delayCounts(settings, model);
        EXPECT_TRUE(counts.counts) << counts.refusal.message;
        sink.points.clear();
        if (!counts.counts)
            return {};
        computeDelayPlot(model, settings.variable, *counts.counts, sink);
        return *counts.counts;
    }

    CollectingSink sink;
};

}

TEST_F(DelayPlotCoreTest, EachPointPairsTheVariableWithItselfDelayStepsLater)
{
    struct Case {
        int delay, plotted, notPlotted;
    };
    for (const Case& c : {Case{1, 10000, 1000}, Case{5, 20, 3}, Case{20, 2, 0}}) {
        // Loading anew for each case puts the counter back to 0, which the expected times below
        // count from.
        load("x=0", "", "", "x = x + 1");
        const DelayCounts counts = run(discrete(c.delay, c.plotted, c.notPlotted));
        EXPECT_EQ(counts.DelaySteps, c.delay);
        ASSERT_EQ(sink.points.size(), static_cast<std::size_t>(c.plotted));
        for (std::size_t k = 0; k < sink.points.size(); ++k) {
            // The counter equals the number of steps made, so the first x is the length of the
            // transient. With delay 5, 20 points and 3 not plotted, the points run from (3, 8) to
            // (22, 27).
            const double t = c.notPlotted + static_cast<double>(k);
            EXPECT_EQ(sink.points[k].x, t);
            EXPECT_EQ(sink.points[k].y, t + c.delay);
        }
        EXPECT_FALSE(model.ComputationAborted);
    }
}

TEST_F(DelayPlotCoreTest, TheLogisticMapDrawsItsOwnGraph)
{
    load("x=0.1", "a=3.9", "", "x = a*x*(1-x)");
    // With a delay of one step, y is the map's image of x, so the points lie on the parabola
    // whatever the transient was.
    run(discrete(1, 500, 100));
    ASSERT_EQ(sink.points.size(), 500u);
    for (const Point& p : sink.points)
        EXPECT_DOUBLE_EQ(p.y, 3.9 * p.x * (1 - p.x));
}

TEST_F(DelayPlotCoreTest, AContinuousModelTakesItsTimesInSteps)
{
    struct Case {
        long double delay, start, end;
        int delaySteps, points, transient;
    };
    // The step is 0.01: the first case gives 1 / 0.01 = 100 steps of delay and of transient, and
    // (30 - 1) / 0.01 = 2900 points. The others are 0.4, 2.5 and 3.5 steps of delay, which become
    // 0, 2 and 4.
    const Case cases[] = {
        {1, 1, 30, 100, 2900, 100},
        {0.004L, 0, 1, 0, 100, 0},    // below half a step: no delay, the points on the diagonal
        {0.025L, 0, 1, 2, 100, 0},    // halves to even
        {0.035L, 0, 1, 4, 100, 0},
    };
    for (const Case& c : cases) {
        // dx/dt = 1: x is the time.
        load("x=0", "", "", "x = 1", ModelKindContinuous, 0.01L);
        const DelayCounts counts = run(continuous(c.delay, c.start, c.end));
        EXPECT_EQ(counts.DelaySteps, c.delaySteps) << static_cast<double>(c.delay);
        EXPECT_EQ(counts.DelayPoints, c.points);
        EXPECT_EQ(counts.DelayTransient, c.transient);
        ASSERT_EQ(sink.points.size(), static_cast<std::size_t>(c.points));
        // Both coordinates are sums of many rounded steps of 0.01, so their distance is compared
        // with a tolerance.
        for (const Point& p : sink.points)
            EXPECT_NEAR(p.y - p.x, c.delaySteps * 0.01, 1e-9);
    }
}

TEST_F(DelayPlotCoreTest, AFailedStepEndsTheRun)
{
    // The step from x = failAt fails; in the point loop both states still make their
    // steps of that round.
    struct Case {
        int failAt;
        std::size_t points;
    };
    // A failure at 3 falls in the transient and one at 6 in the lead, so no point comes out. At 7
    // the pair (5, 7) is out before the leading state fails. At 12 the pairs (5, 7) to (10, 12)
    // are out, which makes six.
    for (const Case& c : {Case{3, 0}, Case{6, 0}, Case{7, 1}, Case{12, 6}}) {
        load("x=0", "", "", "if x == " + std::to_string(c.failAt) + " then x = x/0 end\r\nx = x + 1");
        run(discrete(2, 10, 5));   // the transient ends at 5, the lead at 7
        EXPECT_EQ(sink.points.size(), c.points) << c.failAt;
        EXPECT_TRUE(model.ComputationAborted);
    }
}

TEST_F(DelayPlotCoreTest, SettingsThatCannotBeComputedAreRefused)
{
    // Variables count from 1 and the model below has just one, so 0 and 2 are the nearest slots
    // outside the range.
    DelayPlotSettings slotZero = discrete(1, 10, 0);
    slotZero.variable = 0;
    DelayPlotSettings slotBeyond = discrete(1, 10, 0);
    slotBeyond.variable = 2;
    struct Case {
        DelayPlotSettings settings;
        long double stepSize;
        const char* message;
    };
    // Every row breaks one rule and keeps the others, so the message shows which check answered. A
    // delay of 1e8 at a step of 0.01 is 1e10 steps, more than an int holds.
    const Case cases[] = {
        {slotZero, 0.01L, "Choose the variable to plot."},
        {slotBeyond, 0.01L, "Choose the variable to plot."},
        {discrete(-1, 10, 0), 0.01L, "The delay must not be negative."},
        {discrete(1, 0, 0), 0.01L, "The points plotted must be at least 1 and the points not plotted at least 0."},
        {continuous(-0.5L, 1, 30), 0.01L, "The delay time must not be negative."},
        {continuous(1e8L, 1, 30), 0.01L, "The delay time must not exceed 2147483647 steps."},
        {continuous(1, 1, 30), 0, "The step size of a continuous model must be greater than 0."},
        {continuous(1, 30, 1), 0.01L, "The end time must lie after the start time."},
    };
    for (const Case& c : cases) {
        // The model is loaded in the kind its settings are meant for, so a mismatch of the two
        // plays no part in the refusal.
        load("x=0", "", "", "x = x", c.settings.discrete ? ModelKindDiscrete : ModelKindContinuous, c.stepSize);
        const DelayCountsOrRefusal counts = delayCounts(c.settings, model);
        EXPECT_FALSE(counts.counts) << c.message;
        EXPECT_EQ(counts.refusal.message, c.message);
    }
}
