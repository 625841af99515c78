// The phase plot's computation without a window: point counts and the transient on a
// counter, the continuation of an orbit, the settle test, failed steps, the counts of a
// continuous model, the refusals, and the Henon attractor's bounding box.
#include <gtest/gtest.h>
#include <optional>
#include <vector>

#include "analysis/phase/core/PhasePlotCore.h"
#include "CoreModelTest.h"
#include "RefusalCheck.h"
#include "SeriesPoints.h"

namespace {

// Variables are numbered from 1, so the defaults put the first variable on the horizontal axis and
// the second on the vertical one.
PhasePlotSettings discrete(int plotted, int notPlotted, int x = 1, int y = 2)
{
    PhasePlotSettings settings;
    settings.discrete = true;
    settings.pointsPlotted = plotted;
    settings.pointsNotPlotted = notPlotted;
    settings.xVariable = x;
    settings.yVariable = y;
    return settings;
}

// The axes are left at the defaults of PhasePlotSettings. The number of points is not given here:
// it follows later from the times and the model's step size.
PhasePlotSettings continuous(long double start, long double end)
{
    PhasePlotSettings settings;
    settings.discrete = false;
    settings.startTime = start;
    settings.endTime = end;
    return settings;
}

// Runs the computation on a loaded model, with the orbit and the sink kept as members. A test can
// therefore call computePhasePlot again after fresh() and continue from the state that the first
// run left in the orbit.
class PhasePlotCoreTest : public CoreModelTest {
protected:
    // A fresh run of validated settings into `orbit`.
    SettledAxes fresh(const PhasePlotSettings& settings, bool settleTest = true)
    {
        // An unexpected refusal marks the test as failed but does not stop it.
        EXPECT_FALSE(validatePhasePlot(settings, model).has_value());
        const PointCounts counts = phaseCounts(settings, model.RungeKuttaStepSize);
        // computePhasePlot does not receive the settings, so the counts and the axes have to be in
        // the orbit before the call.
        orbit.PhasePoints = counts.points;
        orbit.PhaseTransient = counts.transient;
        orbit.xVariable = settings.xVariable;
        orbit.yVariable = settings.yVariable;
        // The sink collects across calls. Without this, a second fresh run would be appended to
        // the first one.
        sink.points.clear();
        return computePhasePlot(model, orbit, PhaseRun::Fresh, settleTest, sink);
    }

    // Carries PhaseState from one run to the next, which is what a continuation starts from.
    PhaseOrbit orbit;
    CollectingSink sink;
};

// x counts the steps taken; y keeps its value.
const char* const Counter = "x = x + 1";

}

TEST_F(PhasePlotCoreTest, TheTransientIsSkippedAndTheExtraStepFollowsTheLastPoint)
{
    struct Case {
        int plotted, notPlotted;
    };
    for (const Case& c : {Case{10000, 1000}, Case{2, 0}, Case{5, 3}}) {
        // Loading again for each case puts x back to 0, so that x equals the number of steps taken
        // in this case alone.
        load("x=0, y=5", "", "", Counter);
        fresh(discrete(c.plotted, c.notPlotted));
        ASSERT_EQ(sink.points.size(), static_cast<std::size_t>(c.plotted));
        // With 5 plotted and 3 not plotted, the points are x = 3, 4, 5, 6, 7. The step after the
        // last point gives 8 and the extra step 9, the value expected in PhaseState.
        for (std::size_t k = 0; k < sink.points.size(); ++k) {
            EXPECT_EQ(sink.points[k].x, c.notPlotted + static_cast<double>(k));
            EXPECT_EQ(sink.points[k].y, 5);
        }
        // The transient, one step per point and the extra step.
        EXPECT_EQ(orbit.PhaseState[1], c.notPlotted + c.plotted + 1);
        EXPECT_FALSE(model.ComputationAborted);
    }
}

TEST_F(PhasePlotCoreTest, AContinuationSkipsOneStateAndAddsTheSameNumberOfPoints)
{
    load("x=0, y=5", "", "", Counter);
    fresh(discrete(10000, 1000));
    // The fresh run draws 1000 to 10999 and leaves the state at 11001. Set 1 therefore starts at
    // 11001, with 11000 skipped, ends at 21000 and leaves 21002, where set 2 begins.
    for (int set = 1; set <= 2; ++set) {
        sink.points.clear();
        model.InitialValues[1] = -50;  // a continuation never looks at the initial values
        const SettledAxes settled = computePhasePlot(model, orbit, PhaseRun::Continuation, true, sink);
        ASSERT_EQ(sink.points.size(), 10000u);
        // The set before ended with the point at 1000 + 10001 * set - 2; the state
        // after it was stepped once more without being drawn.
        const double first = 1000 + 10001.0 * set;
        EXPECT_EQ(sink.points.front().x, first) << set;
        EXPECT_EQ(sink.points.back().x, first + 9999) << set;
        EXPECT_EQ(orbit.PhaseState[1], first + 10001);
        EXPECT_FALSE(settled.horizontal || settled.vertical) << "a continuation fixes no axis";
    }

    // A fresh run starts from the initial values again.
    model.InitialValues[1] = 0;
    // Had the run gone on from the orbit, the first point would lie far beyond 40000 instead of at
    // 0.
    fresh(discrete(3, 0));
    EXPECT_EQ(sink.points.front().x, 0);
}

TEST_F(PhasePlotCoreTest, TheSettleTestFixesTheAxesOfVariablesThatNoLongerMove)
{
    struct Case {
        const char* label;
        const char* inivals;
        const char* model;
        bool settleTest;
        std::optional<std::pair<double, double>> horizontal, vertical;
    };
    // The bounds are computed in long double and rounded to double once. They are compared exactly
    // below, so working in double from the start could differ in the last digit.
    const std::pair<double, double> aroundTwo{2 - 0.1L, 2 + 0.1L};
    const std::pair<double, double> aroundMinusThree{-3 - 0.1L, -3 + 0.1L};
    const Case cases[] = {
        {"a fixed point", "x=0, y=0", "x = 2\r\ny = -3", true, aroundTwo, aroundMinusThree},
        {"a fixed point reached slowly", "x=1, y=7", "x = 0.5 * x + 1\r\ny = 0.5 * y - 1.5", true, aroundTwo,
         aroundMinusThree},
        {"period 2 in both", "x=1, y=2", "x = -x\r\ny = 3 - y", true, std::nullopt, std::nullopt},
        {"period 2 in y only", "x=0, y=2", "x = 2\r\ny = 3 - y", true, aroundTwo, std::nullopt},
        {"manual scaling", "x=0, y=0", "x = 2\r\ny = -3", false, std::nullopt, std::nullopt},
        {"a step that fails in the points", "x=0, y=0, c=0", "if c == 150 then x = x/0 end\r\nc = c + 1\r\nx = 2\r\ny = -3",
         true, std::nullopt, std::nullopt},
        {"only the extra step fails", "x=0, y=0, c=0", "if c == 200 then x = x/0 end\r\nc = c + 1\r\nx = 2\r\ny = -3",
         true, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        load(c.inivals, "", "", c.model);
        // 100 steps of transient and 100 points bring c to 200. A fault at c = 150 thus falls
        // among the points, and one at c = 200 hits the extra step alone. Both models otherwise
        // rest at 2 and -3, so it is the fault that keeps the axes free. In the slow case the
        // distance to the fixed point halves with each step, to about 2^-100 of its start after
        // the transient.
        const SettledAxes settled = fresh(discrete(100, 100), c.settleTest);
        // Asserted, not just expected: the bounds are read below through the optionals, which
        // needs both sides to agree on whether they are set.
        ASSERT_EQ(settled.horizontal.has_value(), c.horizontal.has_value()) << c.label;
        ASSERT_EQ(settled.vertical.has_value(), c.vertical.has_value()) << c.label;
        if (c.horizontal) {
            EXPECT_EQ(settled.horizontal->min, c.horizontal->first) << c.label;
            EXPECT_EQ(settled.horizontal->max, c.horizontal->second) << c.label;
        }
        if (c.vertical) {
            EXPECT_EQ(settled.vertical->min, c.vertical->first) << c.label;
            EXPECT_EQ(settled.vertical->max, c.vertical->second) << c.label;
        }
    }
}

TEST_F(PhasePlotCoreTest, AFailedStepEndsThePointsAndTheExtraStepIsStillTaken)
{
    // c counts the steps; the step from c = failAt fails and leaves the state as it was.
    struct Case {
        // The value of c at which the step divides by zero, which is also the number of steps that
        // succeeded before it.
        int failAt;
        std::size_t points;
    };
    // With 9 steps of transient the points start at c = 9. A fault at 5 comes before the first
    // point. A fault at 12 leaves the points 9, 10, 11 and 12, the last one drawn before its own
    // step fails. At 19 all ten points, 9 to 18, are drawn and the extra step fails.
    for (const Case& c : {Case{5, 0}, Case{12, 4}, Case{19, 10}}) {
        // The increment stands after the fault, so c stays at failAt and the following step fails
        // on the same condition again.
        load("c=0, y=0", "", "", "if c == " + std::to_string(c.failAt) + " then c = c/0 end\r\nc = c + 1");
        fresh(discrete(10, 9));
        EXPECT_EQ(sink.points.size(), c.points) << c.failAt;
        EXPECT_TRUE(model.ComputationAborted) << c.failAt;
        EXPECT_EQ(orbit.PhaseState[1], c.failAt) << "the failed steps left the state alone";

        // A continuation of an aborted orbit adds nothing: the flag stays set.
        sink.points.clear();
        computePhasePlot(model, orbit, PhaseRun::Continuation, true, sink);
        EXPECT_TRUE(sink.points.empty());
    }
    EXPECT_TRUE(boxes.empty()) << "an arithmetic fault shows no message";
}

TEST_F(PhasePlotCoreTest, AContinuousModelCountsStepsOfItsStepSize)
{
    // dx/dt = 1, dy/dt = 2: x is the time.
    load("x=0, y=0", "", "", "x = 1\r\ny = 2", ModelKindContinuous, 0.01L);
    fresh(continuous(1, 50));
    // The start time 1 divided by the step 0.01 gives 100 steps of transient, and the window from
    // 1 to 50 gives 49 / 0.01 = 4900 points.
    EXPECT_EQ(orbit.PhaseTransient, 100);
    EXPECT_EQ(orbit.PhasePoints, 4900);
    ASSERT_EQ(sink.points.size(), 4900u);
    EXPECT_NEAR(sink.points.front().x, 1, 1e-12);
    EXPECT_NEAR(sink.points.front().y, 2, 1e-12);
    // The last point comes after 100 + 4899 = 4999 steps, at 49.99: the end time itself is not
    // drawn. The tolerance is wider than at the front because rounding adds up over the steps.
    EXPECT_NEAR(sink.points.back().x, 49.99, 1e-9);
}

TEST_F(PhasePlotCoreTest, SettingsThatCannotBeComputedAreRefused)
{
    struct Case {
        const char* inivals;
        const char* hvars;
        PhasePlotSettings settings;
        long double stepSize;
        const char* message;   // nullptr: accepted
    };
    // A plot variable counts as a second variable, so one variable plus k is accepted. The step of
    // 0.01 makes 1 to 1.004 less than one step, 0 to 1e6 a window of 1e8 points, and a start at
    // 1e8 lie 1e10 steps after 0. That last window holds just 100 points, so it is the start that
    // is refused.
    const Case cases[] = {
        {"x=0", "", discrete(10, 0, 1, 1), 0.01L, "The phase plot needs two variables: this model has only one."},
        {"x=0", "k", discrete(10, 0, 1, 2), 0.01L, nullptr},
        {"x=0, y=0", "", discrete(10, 0, 0, 2), 0.01L, "Choose the variable of each axis."},
        {"x=0, y=0", "", discrete(10, 0, 1, 3), 0.01L, "Choose the variable of each axis."},
        {"x=0, y=0", "", discrete(0, 0), 0.01L,
         "The points plotted must be at least 1 and the points not plotted at least 0."},
        {"x=0, y=0", "", discrete(10, -1), 0.01L,
         "The points plotted must be at least 1 and the points not plotted at least 0."},
        {"x=0, y=0", "", discrete(10000001, 0), 0.01L,
         "The time window holds 10000001 points; at most 10000000 can be plotted."},
        {"x=0, y=0", "", continuous(1, 50), 0, "The step size of a continuous model must be greater than 0."},
        {"x=0, y=0", "", continuous(5, 1), 0.01L, "The end time must lie after the start time."},
        {"x=0, y=0", "", continuous(-1, 1), 0.01L, "The start time must not be negative."},
        {"x=0, y=0", "", continuous(1, 1.004L), 0.01L, "The time window is shorter than one step."},
        {"x=0, y=0", "", continuous(0, 1e6L), 0.01L,
         "The time window holds 100000000 points; at most 10000000 can be plotted."},
        {"x=0, y=0", "", continuous(1e8L, 1e8L + 1), 0.01L,
         "The start time lies more than 2147483647 steps after 0."},
        {"x=0, y=0", "", continuous(1, 1.02L), 0.01L, nullptr},
    };
    for (const Case& c : cases) {
        // The model is loaded as the kind the settings describe, so that a refusal comes from the
        // values and not from a mismatch between the two.
        load(c.inivals, "", c.hvars, "x = x", c.settings.discrete ? ModelKindDiscrete : ModelKindContinuous,
             c.stepSize);
        // This checks the settings without computing an orbit, so the oversized windows cost no
        // time.
        const std::optional<Refusal> refusal = validatePhasePlot(c.settings, model);
        EXPECT_TRUE(refusesWith(refusal, c.message));
    }
}

TEST_F(PhasePlotCoreTest, TheHenonAttractorStaysInsideItsBoundingBox)
{
    // x1 and y1 hold the new values until both are known. If x were assigned first, the line for y
    // would read the new x instead of the old one.
    load("x=0, y=0", "a=1.4, b=0.3", "", "x1 = 1 - a*x^2 + y\r\ny1 = b*x\r\nx = x1\r\ny = y1");
    fresh(discrete(10000, 1000));
    ASSERT_EQ(sink.points.size(), 10000u);
    // Each extreme starts on the far side of the attractor, so the first point replaces all four.
    double minX = 10, maxX = -10, minY = 10, maxY = -10;
    for (const Point& p : sink.points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_GE(minX, -1.29);
    EXPECT_LE(maxX, 1.28);
    // Each new y is 0.3 times the x before it, so the limits for x bound y as well: 0.3 * 1.29 =
    // 0.387 and 0.3 * 1.28 = 0.384, both within 0.39.
    EXPECT_GE(minY, -0.39);
    EXPECT_LE(maxY, 0.39);
    // The attractor fills most of the box.
    EXPECT_LT(minX, -1.2);
    EXPECT_GT(maxX, 1.2);
    EXPECT_LT(minY, -0.35);
    EXPECT_GT(maxY, 0.35);
}
