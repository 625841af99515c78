// The largest Lyapunov exponent without a window: exponents of maps and flows whose
// exponent is known, the columns, the exchanged bounds, failed steps, arithmetic faults
// and the settings that cannot be computed.
#include <gtest/gtest.h>
#include <cmath>
#include <string>

#include "analysis/lyapunov/core/LyapunovCore.h"
#include "platform/core/Errors.h"
#include "RefusalCheck.h"
#include "SweepFixture.h"

namespace {

// Settings come from measure() and the sweep tests run them through sweep(), which hands
// computeLyapunov to collectSweep together with the end the test expects. The model loaded by
// load() is shared state, so a test can look at its parameters and at ComputationAborted once the
// run is over.
class LyapunovCoreTest : public CoreModelTest {
protected:
    // Sets just the three values that define one exponent. The swept range and the resolution keep
    // their defaults, so a test that sweeps sets those it depends on afterwards.
    static LyapunovSettings measure(long double epsilon, int iterations, int transient)
    {
        LyapunovSettings settings;
        settings.epsilon = epsilon;
        settings.iterations = iterations;
        settings.transient = transient;
        return settings;
    }

    // A run that should break off has to say so through `expected`; otherwise the sweep is
    // expected to reach its last column.
    CollectingSweepSink sweep(const LyapunovSettings& settings, SweepEnd expected = SweepEnd::Completed)
    {
        return collectSweep(computeLyapunov, model, settings, expected);
    }
};

}

TEST_F(LyapunovCoreTest, KnownExponentsOfMapsAndFlows)
{
    struct Case {
        const char* name;
        const char* inivals;
        const char* params;
        const char* text;
        int kind;
        LyapunovSettings settings;
        double exponent;
        // EXPECT_NEAR accepts a difference equal to the tolerance, so 0 demands the exact value,
        // as for the constant map's -100.
        double tolerance;
    };
    // The expected values follow from the multiplier of the orbit. For r = 2.5 the fixed point is
    // 1 - 1/2.5 = 0.6 with slope 2.5 * (1 - 1.2) = -0.5, hence ln 0.5. For r = 3.2 the 2-cycle has
    // the multiplier 4 + 2r - r^2 = 0.16 over two steps, hence half of ln 0.16. The diagonal maps
    // average over 10000 rounds so that the first rounds, before the expanding direction
    // dominates, hardly weigh in the mean.
    const Case cases[] = {
        // From the fixed point 0 the perturbation alone grows, without rounding.
        {"x' = 2x", "x=0", "a=2", "x = a*x", ModelKindDiscrete, measure(0.001L, 100, 0), std::log(2.0), 1e-14},
        {"x' = -3x", "x=0", "a=-3", "x = a*x", ModelKindDiscrete, measure(0.001L, 100, 0), std::log(3.0), 1e-14},
        {"x' = 0.5x", "x=1", "a=0.5", "x = a*x", ModelKindDiscrete, measure(0.001L, 100, 0), std::log(0.5), 1e-14},
        {"logistic r = 2.5", "x=0.1", "r=2.5", "x = r*x*(1-x)", ModelKindDiscrete, measure(1e-9L, 1000, 300),
         std::log(0.5), 1e-6},
        {"logistic r = 3.2", "x=0.1", "r=3.2", "x = r*x*(1-x)", ModelKindDiscrete, measure(1e-9L, 1000, 300),
         0.5 * std::log(0.16), 1e-6},
        {"logistic r = 4", "x=0.1", "r=4", "x = r*x*(1-x)", ModelKindDiscrete, measure(1e-6L, 100000, 300),
         std::log(2.0), 0.02},
        // The perturbation grows in whichever variable expands.
        {"diag(2, 0.5)", "x=0, y=0", "a=0", "x = 2*x\r\ny = 0.5*y", ModelKindDiscrete, measure(0.001L, 10000, 0),
         std::log(2.0), 1e-4},
        {"diag(0.5, 2)", "x=0, y=0", "a=0", "x = 0.5*x\r\ny = 2*y", ModelKindDiscrete, measure(0.001L, 10000, 0),
         std::log(2.0), 1e-4},
        {"diag(0.5, 0.5, 3)", "x=0, y=0, z=0", "a=0", "x = 0.5*x\r\ny = 0.5*y\r\nz = 3*z", ModelKindDiscrete,
         measure(0.001L, 10000, 0), std::log(3.0), 1e-4},
        {"Henon 1.4, 0.3", "x=0.1, y=0.1", "a=1.4, b=0.3", "x1 = 1 - a*x^2 + y\r\ny = b*x\r\nx = x1",
         ModelKindDiscrete, measure(1e-6L, 100000, 1000), 0.419, 0.01},
        {"dx/dt = -x, h = 0.01", "x=1", "a=0", "x = -x", ModelKindContinuous, measure(0.001L, 100, 0), -1, 1e-6},
        {"the constant map", "x=1", "a=0", "x = 3", ModelKindDiscrete, measure(0.001L, 100, 300), -100, 0},
        {"a standing flow", "x=1", "a=0", "x = 0", ModelKindContinuous, measure(0.001L, 100, 10), 0, 1e-12},
    };
    for (const Case& c : cases) {
        load(c.inivals, c.params, "", c.text, c.kind, 0.01L);
        model.ComputationAborted = false;   // as the sweep clears it before its columns
        // Called directly and not through a sweep, so the parameters keep the values that load()
        // gave them.
        const long double exponent = largestLyapunovExponent(model, c.settings);
        EXPECT_NEAR(static_cast<double>(exponent), c.exponent, c.tolerance) << c.name;
        EXPECT_FALSE(model.ComputationAborted) << c.name;
    }
}

TEST_F(LyapunovCoreTest, ColumnsStayWithinTheBoundsAndAMinAboveTheMaxIsExchanged)
{
    // The exponent of x' = a x is ln |a|: each column shows its own parameter.
    load("x=1", "a=2", "", "x = a*x");
    // 100 intervals give 101 columns, 1.3 / 100 = 0.013 apart: column 0 lies at 0.1, column 50 at
    // 0.75 and column 100 at 1.4.
    LyapunovSettings settings = measure(0.001L, 10, 0);
    settings.min = 0.1L;
    settings.max = 1.4L;
    settings.resolution = 100;
    for (bool exchanged : {false, true}) {
        // The swap happens in the second pass only, and the settings stay swapped after the loop.
        // The bounds check at the end therefore starts from min = 1.4 and max = 0.1.
        if (exchanged)
            std::swap(settings.min, settings.max);
        const CollectingSweepSink sink = sweep(settings);
        ASSERT_EQ(sink.points.size(), 101u);
        for (std::size_t k = 0; k < sink.points.size(); ++k) {
            const long double p = static_cast<long double>(k) * (1.3L / 100) + 0.1L;
            // The positions must agree exactly, so the expected value is computed in long double
            // and narrowed last. The std::min keeps a rounding error in the last column from
            // passing the upper bound.
            EXPECT_EQ(sink.points[k].x, static_cast<double>(std::min(p, 1.4L))) << k;
            EXPECT_NEAR(sink.points[k].y, std::log(sink.points[k].x), 1e-9) << k;
        }
        EXPECT_EQ(sink.points.back().x, 1.4);
        // The sweep overwrites the parameter for its columns and must put back the loaded 2.
        // ParameterValues counts from 1.
        EXPECT_EQ(model.ParameterValues[1], 2);
    }
    const SweepBounds bounds = lyapunovBounds(settings);
    EXPECT_EQ(bounds.min, 0.1L);
    EXPECT_EQ(bounds.max, 1.4L);
}

TEST_F(LyapunovCoreTest, AFailedColumnIsPlottedWithItsPartialSumAndEndsTheSweep)
{
    // x doubles; the step from beyond 1000 fails for both trajectories in round 11.
    load("x=1", "a=0", "", "if x > 1000 then x = x/0 end\r\nx = 2*x");
    LyapunovSettings settings = measure(0.001L, 100, 0);
    settings.resolution = 10;
    // x runs 1, 2, 4 and so on to 1024 after ten steps, the first value above 1000, so the
    // eleventh step divides by zero. Of the 11 columns that resolution 10 asks for, the first is
    // the only one delivered.
    const CollectingSweepSink sink = sweep(settings, SweepEnd::StepFailed);
    ASSERT_EQ(sink.points.size(), 1u);
    // The divisor stays at the 100 requested rounds and not the ten completed ones: 10 * 0.6931 /
    // 100 is about 0.0693.
    EXPECT_NEAR(sink.points[0].y, 10 * std::log(2.0) / 100, 1e-12) << "ten rounds of ln 2 over the full n";
    EXPECT_TRUE(model.ComputationAborted);

    // Failing in the transient leaves no rounds: 0.
    settings.transient = 20;
    // With 20 transient steps the same failure in step 11 comes before the first measured round,
    // so the sum is still empty.
    const CollectingSweepSink early = sweep(settings, SweepEnd::StepFailed);
    ASSERT_EQ(early.points.size(), 1u);
    EXPECT_EQ(early.points[0].y, 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LyapunovCoreTest, AnArithmeticFaultEndsTheRunWithTheParameterRestored)
{
    // A trajectory that reaches infinity without a failed step: its distance is invalid.
    load("x=1", "a=5", "", "if x > 2 then x = math.huge else x = x + 1 end");
    // The orbit goes 1, 2, 3 and then to infinity without a failing step, so ComputationAborted
    // cannot report it. The fault comes from the arithmetic on the distance, since infinity minus
    // infinity is an invalid operation.
    LyapunovSettings settings = measure(0.001L, 100, 0);
    settings.resolution = 4;
    CollectingSweepSink sink;
    RecordingProgress progress;
    // computeLyapunov is called without the sweep() helper because the exception would discard the
    // helper's result, and the sink has to be inspected after the throw.
    try {
        computeLyapunov(model, settings, sink, progress);
        ADD_FAILURE() << "no fault";
    } catch (const FloatingPointError& fault) {
        EXPECT_STREQ(fault.what(), "Invalid floating point operation");
    }
    // The fault strikes in the first column before its point is delivered, unlike a failed step,
    // whose column is still plotted.
    EXPECT_TRUE(sink.points.empty());
    // The parameter must be restored on the way out through an exception too.
    EXPECT_EQ(model.ParameterValues[1], 5);
}

TEST_F(LyapunovCoreTest, SettingsThatCannotBeComputedAreRefused)
{
    load("x=1", "a=2", "", "x = a*x");
    struct Case {
        long double epsilon;
        int iterations, transient;
        const char* message;   // nullptr: accepted
    };
    // Any perturbation above 0 passes, even 1e-300, and a single iteration without a transient is
    // enough. Zero iterations and a negative transient share one message.
    const Case cases[] = {
        {0.001L, 100, 300, nullptr},
        {1e-300L, 1, 0, nullptr},
        {0, 100, 300, "The size of the perturbation must be greater than 0."},
        {-0.001L, 100, 300, "The size of the perturbation must be greater than 0."},
        {0.001L, 0, 300, "Average over at least 1 iteration, after 0 or more initial iterations."},
        {0.001L, 10, -1, "Average over at least 1 iteration, after 0 or more initial iterations."},
    };
    for (const Case& c : cases) {
        LyapunovSettings settings = measure(c.epsilon, c.iterations, c.transient);
        settings.resolution = 10;
        const std::optional<Refusal> refusal = validateLyapunov(settings, model);
        EXPECT_TRUE(refusesWith(refusal, c.message));
        // Accepted settings are only validated here, not computed.
        if (!c.message)
            continue;
        CollectingSweepSink sink;
        RecordingProgress progress;
        // The computation makes the same checks itself, for callers that skip validateLyapunov.
        // The empty progress ranges show that it refuses before any work is announced.
        EXPECT_THROW(computeLyapunov(model, settings, sink, progress), CommandError);
        EXPECT_TRUE(progress.ranges.empty());
    }
    // The checks of every sweep hold here too.
    LyapunovSettings settings = measure(0.001L, 100, 300);
    settings.resolution = 0;
    // ASSERT and not EXPECT, because the next line dereferences the optional, which is undefined
    // when it is empty.
    ASSERT_TRUE(validateLyapunov(settings, model));
    EXPECT_EQ(validateLyapunov(settings, model)->message, "The resolution must be at least 1.");
}
