// The bifurcation diagram without a window: the logistic map's attractors, the columns,
// continuing from the previous column, the stages of the redraw, failed steps and the
// settings that cannot be computed.
#include <gtest/gtest.h>
#include <cmath>
#include <string>

#include "analysis/bifurcation/core/BifurcationCore.h"
#include "platform/core/Errors.h"
#include "RefusalCheck.h"
#include "SweepFixture.h"

namespace {

class BifurcationCoreTest : public CoreModelTest {
protected:
    void loadLogistic() { load("x=0.5", "r=2.8", "", "x = r*x*(1-x)"); }

    // The model's x counts the steps taken; the parameter a only moves.
    void loadCounter() { load("x=0", "a=0.5", "", "x = x + 1"); }

    // Fills in only the range and the counts. The plotted variable, the direction and the start of
    // each column keep the defaults of BifurcationSettings until a test sets them.
    BifurcationSettings settings(long double min, long double max, std::int32_t resolution, int points,
                                 int transient)
    {
        BifurcationSettings result;
        result.min = min;
        result.max = max;
        result.resolution = resolution;
        result.points = points;
        result.transient = transient;
        return result;
    }

    CollectingSweepSink run(const BifurcationSettings& settings, SweepEnd expected = SweepEnd::Completed)
    {
        return collectSweep(computeBifurcation, model, settings, expected);
    }
};

}

TEST_F(BifurcationCoreTest, TheLogisticMapsAttractorsAppearInTheirColumns)
{
    const double eightRoot = 1 + std::sqrt(8.0);
    struct Case {
        long double r;
        std::vector<double> values;   // empty: only the count below is checked
        std::size_t count;
        double tolerance;
    };
    // The values stand in ascending order because they are compared by index with the distinct y
    // values. For r = 2.8 the orbit settles on the fixed point 1 - 1/r, about 0.642857. The longer
    // cycles are given to seven decimals, hence a tolerance of half a unit in the last one.
    const Case cases[] = {
        {2.8L, {1 - 1 / 2.8}, 1, 1e-12},
        {3.2L, {0.5130445, 0.7994555}, 2, 5e-8},
        {3.5L, {0.3828197, 0.5008842, 0.8269407, 0.8749973}, 4, 5e-8},
        // Just inside the period-3 window, which opens at 1 + sqrt(8).
        {3.83L, {}, 3, 1e-9},
    };
    ASSERT_LT(eightRoot, 3.83);
    for (const Case& c : cases) {
        loadLogistic();
        // Min equals max, so resolution 1 gives two columns at the same r: 2 * 120 = 240 points.
        // The 2000 transient steps let the orbit settle before anything is plotted.
        const CollectingSweepSink sink = run(settings(c.r, c.r, 1, 120, 2000));
        ASSERT_EQ(sink.points.size(), 240u);
        for (const SweepPoint& point : sink.points)
            EXPECT_EQ(point.x, static_cast<double>(c.r));
        // The 240 points visit the same few values again and again; merging those within 1e-6
        // leaves one entry per branch of the attractor.
        const std::vector<double> distinct = distinctValues(sink.ys(), 1e-6);
        ASSERT_EQ(distinct.size(), c.count) << "r = " << static_cast<double>(c.r);
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(distinct[i], c.values[i], c.tolerance) << "r = " << static_cast<double>(c.r);
    }
}

TEST_F(BifurcationCoreTest, ColumnsRunFromMinToMaxOrFromRightToLeft)
{
    loadCounter();
    BifurcationSettings leftToRight = settings(0, 1.4L, 100, 1, 0);
    const std::vector<double> xs = run(leftToRight).xs();
    ASSERT_EQ(xs.size(), 101u);
    BifurcationSettings rightToLeft = leftToRight;
    rightToLeft.rightToLeft = true;
    const std::vector<double> reversed = run(rightToLeft).xs();
    ASSERT_EQ(reversed.size(), 101u);
    for (int i = 0; i <= 100; ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(xs[at], static_cast<double>(i * (1.4L / 100) + 0)) << i;
        EXPECT_NEAR(xs[at], 0.014 * i, 1e-15) << i;
        EXPECT_EQ(reversed[at], static_cast<double>(i * (-1.4L / 100) + 1.4L)) << i;
        EXPECT_NEAR(reversed[at], 1.4 - 0.014 * i, 1e-15) << i;
    }
    EXPECT_EQ(model.ParameterValues[1], 0.5L);
}

TEST_F(BifurcationCoreTest, EveryPointFollowsItsOwnStepAndColumnsMayGoOnFromTheLast)
{
    loadCounter();
    BifurcationSettings fresh = settings(0, 3, 3, 1, 0);
    // Four columns each start again at x = 0 and plot after one step, so the initial 0 itself is
    // never a point.
    EXPECT_EQ(run(fresh).ys(), (std::vector<double>{1, 1, 1, 1}));
    BifurcationSettings continued = fresh;
    continued.initializeOnPrevious = true;
    EXPECT_EQ(run(continued).ys(), (std::vector<double>{1, 2, 3, 4}));
    // Three transient steps and two points per column, each point one step on.
    continued.transient = 3;
    continued.points = 2;
    // Column 0 takes steps 1 to 3 unplotted and plots 4 and 5; column 1 goes on from 5, passes 6
    // to 8 and plots 9 and 10.
    EXPECT_EQ(run(continued).ys(), (std::vector<double>{4, 5, 9, 10, 14, 15, 19, 20}));
}

TEST_F(BifurcationCoreTest, ThePointsSoFarAreShownAtTheFirstPointOfEveryTenthColumn)
{
    struct Case {
        std::int32_t resolution;
        std::vector<std::size_t> columns;
    };
    // The spacing is the resolution divided by 10, rounded down: 25 gives every second column,
    // starting at 2 and not at 0. For resolution 5 the quotient is 0, and the one stage comes at
    // column 0.
    const Case cases[] = {
        {25, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24}},
        {5, {0}},
        {100, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
    };
    for (const Case& c : cases) {
        loadCounter();
        const int points = 3;
        const CollectingSweepSink sink = run(settings(0, 1, c.resolution, points, 0));
        std::vector<std::size_t> columns;
        // A stage is recorded as the number of points already there. With three points per column,
        // 6 means that columns 0 and 1 are complete and column 2 is about to plot.
        for (std::size_t before : sink.stages) {
            EXPECT_EQ(before % points, 0u) << "before the first point of a column";
            columns.push_back(before / points);
        }
        EXPECT_EQ(columns, c.columns) << c.resolution;
    }
}

TEST_F(BifurcationCoreTest, AFailedStepKeepsItsColumnsPointsAndEndsTheSweep)
{
    // The step from x = 7 fails: columns of 3 transient and 2 plotted steps from x = 0.
    load("x=0", "a=0.5", "", "if x == 7 then x = x/0 end\r\nx = x + 1");
    BifurcationSettings continued = settings(0, 1, 10, 2, 3);
    continued.initializeOnPrevious = true;
    // Column 0: 1..3, points 4, 5; column 1: 6, 7, fails at the third transient step.
    const CollectingSweepSink sink = run(continued, SweepEnd::StepFailed);
    EXPECT_EQ(sink.ys(), (std::vector<double>{4, 5}));
    EXPECT_TRUE(model.ComputationAborted);

    // Fresh columns of 6 points: 4, 5, 6, 7, then the step from 7 fails; the point of
    // that step is still added, with the state the failed step left as it was.
    BifurcationSettings fresh = settings(0, 1, 10, 6, 3);
    const CollectingSweepSink partial = run(fresh, SweepEnd::StepFailed);
    EXPECT_EQ(partial.ys(), (std::vector<double>{4, 5, 6, 7, 7}));
    EXPECT_EQ(model.ParameterValues[1], 0.5L);
    EXPECT_TRUE(boxes.empty()) << "an arithmetic fault shows no message";
}

TEST_F(BifurcationCoreTest, SettingsThatCannotBeComputedAreRefused)
{
    load("x=0", "a=0.5", "k", "x = x + 1\r\nk = x");
    struct Case {
        int variable, points, transient;
        std::int32_t resolution;
        const char* message;   // nullptr: accepted
    };
    const Case cases[] = {
        {2, 100, 300, 1000, nullptr},
        {3, 100, 300, 1000, "Choose the variable to plot."},
        {0, 100, 300, 1000, "Choose the variable to plot."},
        {1, 0, 300, 1000, "Plot at least 1 point per column, after 0 or more points that are not plotted."},
        {1, 1, -1, 1000, "Plot at least 1 point per column, after 0 or more points that are not plotted."},
        {1, 100000, 0, 99, nullptr},
        {1, 100000, 0, 100, "The diagram holds 10100000 points; at most 10000000 can be plotted."},
        {1, 100, 300, 0, "The resolution must be at least 1."},
    };
    for (const Case& c : cases) {
        BifurcationSettings s = settings(0, 1, c.resolution, c.points, c.transient);
        s.variable = c.variable;
        const std::optional<Refusal> refusal = validateBifurcation(s, model);
        EXPECT_TRUE(refusesWith(refusal, c.message));
        if (!c.message)
            continue;
        // The computation refuses them too, before it changes anything.
        CollectingSweepSink sink;
        RecordingProgress progress;
        EXPECT_THROW(computeBifurcation(model, s, sink, progress), CommandError);
        EXPECT_TRUE(progress.ranges.empty());
        EXPECT_EQ(model.ParameterValues[1], 0.5L);
    }
}
