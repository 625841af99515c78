// The spreadsheet's rows without a window: step counts of the rows, the columns of the
// plot variables, and the row that a failed step marks.
#include <gtest/gtest.h>
#include <vector>

#include "analysis/spreadsheet/core/SheetCore.h"
#include "CoreModelTest.h"
#include "RefusalCheck.h"

namespace {

class SheetCoreTest : public CoreModelTest {
protected:
    // x counts the steps taken; the step from x = failAt fails with a division by zero.
    void loadCounting(int failAt = -1)
    {
        load("x=0", "", "", "if x == " + std::to_string(failAt) + " then x = x/0 end\r\nx = x + 1");
    }

    // The times of the rows written, and x in each of them.
    static std::vector<long double> column(const SheetRun& run, int column)
    {
        std::vector<long double> values;
        for (int row = 1; row <= run.rowsWritten; ++row)
            values.push_back(column == 0 ? static_cast<long double>(run.time(row)) : run.value(row, column));
        return values;
    }
};

}

TEST_F(SheetCoreTest, EveryRowHoldsTheStateAfterItsTimeInSteps)
{
    loadCounting();
    struct Case {
        int start, iterations, iterate;
        std::vector<long double> times;
    };
    const Case cases[] = {
        {0, 4, 1, {0, 1, 2, 3}},
        {10, 4, 5, {10, 15, 20, 25}},
        {3, 1, 100, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start * 100 + c.iterate);
        model.ComputationAborted = true;   // left by another window's run
        const SheetRun run = computeSheet(model, {c.start, c.iterations, c.iterate});
        EXPECT_EQ(run.variables, 1);
        EXPECT_EQ(run.rowsWritten, c.iterations);
        EXPECT_FALSE(run.overflow);
        EXPECT_FALSE(model.ComputationAborted);
        EXPECT_EQ(column(run, 0), c.times);
        EXPECT_EQ(column(run, 1), c.times);
    }
}

TEST_F(SheetCoreTest, PlotVariablesFollowTheVariables)
{
    load("x=1, y=10", "", "s", "x = x + 1\r\ny = y * 2\r\ns = x + y");
    const SheetRun run = computeSheet(model, {1, 2, 1});
    EXPECT_EQ(run.variables, 3);
    ASSERT_EQ(run.rowsWritten, 2);
    EXPECT_EQ(run.values, (std::vector<long double>{2, 20, 22, 3, 40, 43}));
}

TEST_F(SheetCoreTest, AFailedStepEndsTheRunAndMarksTheRowItLedTo)
{
    loadCounting(36);
    struct Case {
        int start, iterations, iterate;
        int rowsWritten;
        bool overflow;
    };
    const Case cases[] = {
        {0, 50, 1, 37, true},    // rows 0 .. 36, the step from 36 fails: row 38 is marked
        {0, 50, 5, 8, true},     // rows 0, 5, .., 35; the step from 36 on the way to 40
        {40, 50, 1, 0, true},    // among the leading steps: row 1 is marked
        {37, 3, 1, 0, true},
        {36, 3, 1, 1, true},
        {0, 37, 1, 37, false},   // no step follows the last row
        {35, 2, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.iterations) + " " + std::to_string(c.iterate));
        const SheetRun run = computeSheet(model, {c.start, c.iterations, c.iterate});
        EXPECT_EQ(run.rowsWritten, c.rowsWritten);
        EXPECT_EQ(run.overflow, c.overflow);
        EXPECT_EQ(model.ComputationAborted, c.overflow);
        EXPECT_EQ(run.values.size(), static_cast<std::size_t>(c.rowsWritten));
        if (c.overflow) {
            EXPECT_LE(run.rowsWritten + 1, c.iterations);
        }
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SheetCoreTest, TheRefusals)
{
    struct Case {
        SheetSettings settings;
        const char* message;   // nullptr: accepted
    };
    const Case cases[] = {
        {{0, 1, 1}, nullptr},
        {{-1, 10, 1}, "The start must not be negative."},
        {{0, 0, 1}, "The sheet needs at least one iteration."},
        {{0, 10, 0}, "Iterate at least one step between rows."},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(refusesWith(validateSheet(c.settings), c.message));
}
