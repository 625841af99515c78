// The sweep driver without a window: column values, the checks, and the swept parameter
// put back however the sweep ends.
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>

#include "RefusalCheck.h"
#include "SweepFixture.h"

namespace {

// Drives runParameterSweep and its checks with a recording object in place of a progress window.
// The fixture's model counts its steps in x; the sweep varies b, the second parameter, and leaves
// a alone. sweep() notes b as each column sees it, so that a test can compare the columns visited,
// the gauge positions and the b left behind. The axis arithmetic and the refusals are tested apart
// from it, the latter with a model loaded for each case.
class SweepCoreTest : public CoreModelTest {
protected:
    // x counts the steps; parameter b is swept, parameter a stays.
    void SetUp() override
    {
        CoreModelTest::SetUp();
        load("x=0", "a=7, b=0.25", "", "x = x + 1");
    }

    // Runs the sweep of b over [0, 1] with N = 10, one model step per column.
    SweepEnd sweep(RecordingProgress& progress, std::vector<long double>& seen)
    {
        // One copied state is stepped through the whole sweep and not reset between columns, so x
        // equals the column number when a column begins.
        TStateVector values = model.InitialValues;
        // Parameters count from 1, so 2 is b. Ten intervals make eleven columns.
        return runParameterSweep(model, 2, SweepAxis(0, 1, 10), progress, [&](std::int32_t, long double value) {
            seen.push_back(model.ParameterValues[2]);
            EXPECT_EQ(model.ParameterValues[2], value);
            ModelStep(model, values);
        });
    }
};

}

TEST_F(SweepCoreTest, ColumnsAreEquallySpacedInExtendedPrecision)
{
    struct Case {
        long double first, last;
        std::int32_t intervals;
        bool clamped;
        std::int32_t column;
        long double value;
    };
    // The comparison is exact, so the expected values keep a fixed order of operations: the step
    // first, then times the column, then plus the first value. Column 2 of 2.8 to 4 in 3 intervals
    // is 2 * 0.4 + 2.8 = 3.6. An algebraically equal form may differ in the last bit and fail.
    const Case cases[] = {
        {0, 1.4L, 100, false, 0, 0},
        {0, 1.4L, 100, false, 37, 37 * (1.4L / 100)},
        {0, 1.4L, 100, false, 100, 100 * (1.4L / 100)},
        {1.4L, 0, 100, false, 1, 1 * ((0 - 1.4L) / 100) + 1.4L},
        {2.8L, 4, 3, false, 2, 2 * (1.2L / 3) + 2.8L},
        // Rounding puts the last column of these axes beyond their end, unless clamped.
        {0, 1.4L, 41, false, 41, 41 * (1.4L / 41)},
        {0, 1.4L, 41, true, 41, 1.4L},
        {1.4L, 0.1L, 79, true, 79, 0.1L},
        {1.4L, 0.1L, 79, true, 0, 1.4L},
    };
    for (const Case& c : cases) {
        const SweepAxis axis(c.first, c.last, c.intervals, c.clamped);
        EXPECT_EQ(axis.valueAt(c.column), c.value) << c.column;
    }
    // Proves that the overshoot is real, upwards on a rising axis and downwards on a falling one;
    // otherwise the clamped rows above would show nothing.
    EXPECT_GT(SweepAxis(0, 1.4L, 41).valueAt(41), 1.4L);
    EXPECT_LT(SweepAxis(1.4L, 0.1L, 79).valueAt(79), 0.1L);
}

TEST_F(SweepCoreTest, TheSweptParameterIsBackAfterEveryWayOut)
{
    struct Case {
        const char* name;
        std::optional<int> stopAt;
        bool staleStop;
        bool failInColumn4;
        SweepEnd end;
        std::size_t columns;
    };
    // A Stop lets its column finish, so columns 0 to 3 make 4. The failing column counts too,
    // because sweep() notes the value before it steps: 0 to 4 make 5.
    const Case cases[] = {
        {"normal end", std::nullopt, false, false, SweepEnd::Completed, 11},
        {"Stop during column 3", 3, false, false, SweepEnd::Stopped, 4},
        {"a Stop pending at the start", std::nullopt, true, false, SweepEnd::Stopped, 0},
        {"a failed step in column 4", std::nullopt, false, true, SweepEnd::StepFailed, 5},
    };
    for (const Case& c : cases) {
        // x is 4 in column 4, where the division by zero fails the step. This model stays loaded,
        // so a case added after this one would run with it.
        if (c.failInColumn4)
            load("x=0", "a=7, b=0.25", "", "if x == 4 then x = x/0 end\r\nx = x + 1");
        RecordingProgress progress;
        progress.stopAtPosition = c.stopAt;
        progress.stopRequested = c.staleStop;
        model.ComputationAborted = true;   // a stale failure is cleared first
        std::vector<long double> seen;
        EXPECT_EQ(sweep(progress, seen), c.end) << c.name;
        EXPECT_EQ(seen.size(), c.columns) << c.name;
        EXPECT_EQ(model.ParameterValues[2], 0.25L) << c.name;
        EXPECT_EQ(model.ParameterValues[1], 7) << c.name;
        EXPECT_FALSE(progress.stopRequested) << c.name << ": the sweep took the Stop";
        // The flag was set before the sweep, so false here means that it was cleared, even when no
        // column ran.
        EXPECT_EQ(model.ComputationAborted, c.failInColumn4) << c.name;
        EXPECT_EQ(progress.ranges, std::vector<int>{10}) << c.name;
        EXPECT_EQ(progress.positions.size(), c.columns) << c.name;
        // The pending Stop leaves the list empty, and back() needs an element.
        if (!seen.empty()) {
            EXPECT_EQ(seen.back(), SweepAxis(0, 1, 10).valueAt(static_cast<std::int32_t>(c.columns - 1))) << c.name;
        }
    }
}

TEST_F(SweepCoreTest, OnlyTheProgressSinkTellsTheSweepOfStop)
{
    state().StopRequested = true;   // the program's request, which only the progress window takes
    RecordingProgress progress;
    std::vector<long double> seen;
    EXPECT_EQ(sweep(progress, seen), SweepEnd::Completed);
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_TRUE(state().StopRequested);
    resetModelState();
}

TEST_F(SweepCoreTest, AnErrorInAColumnLeavesTheParameterAsItWas)
{
    RecordingProgress progress;
    // Column 2 throws while b holds about 0.2, so putting b back only on a normal return would
    // fail here.
    EXPECT_THROW(runParameterSweep(model, 2, SweepAxis(0, 1, 10), progress,
                                   [](std::int32_t column, long double) {
                                       if (column == 2)
                                           throw std::bad_alloc();
                                   }),
                 std::bad_alloc);
    EXPECT_EQ(model.ParameterValues[2], 0.25L);
}

TEST_F(SweepCoreTest, SweepsThatCannotBeComputedAreRefused)
{
    struct Case {
        const char* inivals;
        const char* params;
        int kind;
        long double h;
        int parameter;
        long double min, max;
        std::int64_t intervals;
        const char* message;   // nullptr: accepted
    };
    const long double huge = std::numeric_limits<long double>::max();
    // The limit counts columns, one more than the intervals: 9999999 intervals just fit. A step
    // size of 0 is refused for a continuous model only, and a missing parameter is reported
    // whatever index is asked for.
    const Case cases[] = {
        {"x=0", "a=1", ModelKindDiscrete, 0.01L, 1, 0, 1, 10, nullptr},
        {"x=0", "", ModelKindDiscrete, 0.01L, 1, 0, 1, 10, "The model has no parameter to sweep."},
        {"x=0", "", ModelKindDiscrete, 0.01L, 0, 0, 1, 10, "The model has no parameter to sweep."},
        {"x=0", "a=1", ModelKindDiscrete, 0.01L, 0, 0, 1, 10, "Choose the parameter to sweep."},
        {"x=0", "a=1", ModelKindDiscrete, 0.01L, 2, 0, 1, 10, "Choose the parameter to sweep."},
        {"x=0", "a=1", ModelKindDiscrete, 0.01L, 1, -huge, 1, 10,
         "The Min Value and the Max Value must lie between -1.7E308 and 1.7E308."},
        {"x=0", "a=1", ModelKindDiscrete, 0.01L, 1, 0, 1e309L, 10,
         "The Min Value and the Max Value must lie between -1.7E308 and 1.7E308."},
        {"x=0", "a=1", ModelKindDiscrete, 0.01L, 1, 0, 1, 0, "The resolution must be at least 1."},
        {"x=0", "a=1", ModelKindDiscrete, 0.01L, 1, 0, 1, -5, "The resolution must be at least 1."},
        {"x=0", "a=1", ModelKindDiscrete, 0.01L, 1, 0, 1, 9999999, nullptr},
        {"x=0", "a=1", ModelKindDiscrete, 0.01L, 1, 0, 1, 10000000,
         "The resolution gives 10000001 columns; at most 10000000 can be computed."},
        {"x=0", "a=1", ModelKindContinuous, 0, 1, 0, 1, 10, "The step size of a continuous model must be greater than 0."},
        {"x=0", "a=1", ModelKindContinuous, -0.01L, 1, 0, 1, 10,
         "The step size of a continuous model must be greater than 0."},
        {"x=0", "a=1", ModelKindDiscrete, 0, 1, 0, 1, 10, nullptr},
    };
    for (const Case& c : cases) {
        load(c.inivals, c.params, "", c.kind == ModelKindContinuous ? "x = -x" : "x = x", c.kind, c.h);
        const std::optional<Refusal> refusal = validateParameterSweep(model, c.parameter, c.min, c.max, c.intervals);
        EXPECT_TRUE(refusesWith(refusal, c.message));
    }
}
