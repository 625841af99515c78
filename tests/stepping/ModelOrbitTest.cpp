// Runs of model steps: how advanceModel ends on a failed step and on a flag already set.
#include "CoreModelTest.h"
#include "stepping/core/ModelOrbit.h"

namespace {

class ModelOrbitTest : public CoreModelTest {
protected:
    // x counts the steps; n, a global kept between calls, counts the calls, so that the
    // failure can come at a chosen call. A failure rebuilds the Lua state, and n starts
    // from nothing again.
    TStateVector loadCountingModel(const char* failure)
    {
        return load("x=0", "", "", std::string("n = (n or 0) + 1\r\n") + failure + "\r\nx = x + 1");
    }
};

TEST_F(ModelOrbitTest, TheFirstFailedStepEndsTheRunWithTheStateBeforeIt)
{
    struct Case {
        const char* failure;
        std::int64_t count;
        bool worked;
        long double x;            // the state left
        std::int64_t stepsMade;   // the failed one included
        std::size_t boxes;
    };
    const Case cases[] = {
        {"", 10, true, 10, 10, 0},
        {"if n == 4 then error('late') end", 10, false, 3, 4, 1},
        {"if n == 1 then error('at once') end", 10, false, 0, 1, 1},
        {"if n == 4 then x = 1/0 end", 10, false, 3, 4, 0},   // a fault fails silently
        {"if n == 11 then error('after the run') end", 10, true, 10, 10, 0},
        {"", 0, true, 0, 0, 0},
        {"", -3, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TStateVector x = loadCountingModel(c.failure);
        boxes.clear();
        model.ComputationAborted = false;
        std::int64_t made = 0;
        const bool worked = advanceModel(model, x, c.count, &made);
        EXPECT_EQ(worked, c.worked) << c.failure << " " << c.count;
        EXPECT_EQ(worked, !model.ComputationAborted) << c.failure;
        EXPECT_EQ(x[1], c.x) << c.failure << " " << c.count;
        EXPECT_EQ(made, c.stepsMade) << c.failure << " " << c.count;
        EXPECT_EQ(boxes.size(), c.boxes) << c.failure;
    }
}

TEST_F(ModelOrbitTest, AFlagAlreadySetMakesNoStep)
{
    TStateVector x = loadCountingModel("error('every call fails')");
    model.ComputationAborted = true;
    std::int64_t made = 0;
    EXPECT_FALSE(advanceModel(model, x, 5, &made));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(x[1], 0);
    EXPECT_TRUE(boxes.empty());
}

}
