// Failed model steps: floating-point faults fail silently, Lua errors show their box;
// either way the flag is set, the caller's values stay and the Lua state is rebuilt.
#include <cmath>

extern "C" {
#include <lua.h>
}

#include "CoreModelTest.h"

using ModelStepTest = CoreModelTest;

namespace {

const char* const FaultingModels[] = {
    "x = x/0",
    "x = math.log(0)",
    "x = math.sqrt(-1)",
    "x = math.exp(1000)",
    "x = 0/0",
    "x = x * 1e308 * 10",
    "x = math.huge - math.huge",
};

TEST_F(ModelStepTest, FloatingPointFaultsFailTheStepSilently)
{
    for (int kind : {ModelKindDiscrete, ModelKindContinuous}) {
        for (const char* fault : FaultingModels) {
            // A continuous step faults in its second evaluation, after a successful first.
            const std::string faultingCall = kind == ModelKindDiscrete ? "1" : "2";
            const std::string text =
                "calls = (calls or 0) + 1\r\nif calls == " + faultingCall + " then " + fault + " end";
            TStateVector v = load("x=0.5, y=2", "a=3", "k", text, kind);
            v[3] = 9;
            model.ComputationAborted = false;
            step(v);
            EXPECT_TRUE(model.ComputationAborted) << fault;
            EXPECT_EQ(v[1], 0.5L) << fault;
            EXPECT_EQ(v[2], 2.0L) << fault;
            EXPECT_EQ(v[3], 9.0L) << fault;
            EXPECT_TRUE(boxes.empty()) << fault;
            // The rebuilt state has forgotten the model's globals.
            lua_State* L = model.LuaState;
            lua_getglobal(L, "calls");
            EXPECT_TRUE(lua_isnil(L, -1)) << fault;
            lua_getglobal(L, "model");
            EXPECT_TRUE(lua_isfunction(L, -1)) << fault;
            lua_settop(L, 0);
        }
    }
}

TEST_F(ModelStepTest, AFaultAbandonsTheRestOfAContinuousStep)
{
    // The third evaluation would show a box; after the fault in the second it never runs.
    load("x=1", "", "", "calls = (calls or 0) + 1\r\nif calls == 2 then x = math.log(0) end\r\n"
                        "if calls == 3 then error('third') end", ModelKindContinuous);
    TStateVector v = model.InitialValues;
    step(v);
    EXPECT_TRUE(model.ComputationAborted);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ModelStepTest, AFaultInTheRungeKuttaArithmeticFailsTheStep)
{
    // Lua passes infinities without a fault; the stage formulas then meet inf - inf.
    struct Case {
        const char* stage;
        long double x;
        const char* text;
    };
    const Case cases[] = {
        {"first: -inf + inf", -HUGE_VALL, "x = math.huge"},
        // The third evaluation would show a box; it is never made.
        {"second: (x - inf) + inf", 1, "calls = (calls or 0) + 1\r\nif calls == 3 then error('third') end\r\n"
                                       "x = math.huge"},
        {"result: (0 + inf) - inf", 1, "calls = (calls or 0) + 1\r\n"
                                       "if calls == 1 then x = math.huge elseif calls == 2 then x = 0 "
                                       "else x = -math.huge end"},
    };
    for (const Case& c : cases) {
        TStateVector v = load("x=1", "", "", c.text, ModelKindContinuous);
        v[1] = c.x;
        model.ComputationAborted = false;
        step(v);
        EXPECT_TRUE(model.ComputationAborted) << c.stage;
        EXPECT_EQ(v[1], c.x) << c.stage;
        EXPECT_TRUE(boxes.empty()) << c.stage;
    }
}

TEST_F(ModelStepTest, UnderflowAndInexactResultsAreNoFaults)
{
    for (const char* text : {"x = math.exp(-1000)", "x = x * 1e-310", "x = 1/3", "x = 2^-1074 / 2"}) {
        TStateVector v = load("x=0.5", "", "", text);
        step(v);
        EXPECT_FALSE(model.ComputationAborted) << text;
    }
}

TEST_F(ModelStepTest, AValueBeyondTheDoubleRangeFailsSilently)
{
    TStateVector v = load("x=1", "a=1", "", "x = a*x");
    v[1] = 1e400L;
    step(v);
    EXPECT_TRUE(model.ComputationAborted);
    EXPECT_EQ(v[1], 1e400L);
    EXPECT_TRUE(boxes.empty());

    model.ComputationAborted = false;
    v[1] = 1;
    model.ParameterValues[1] = -1e400L;
    step(v);
    EXPECT_TRUE(model.ComputationAborted);
    EXPECT_EQ(v[1], 1);
}

TEST_F(ModelStepTest, InfinitiesPassUnchanged)
{
    TStateVector v = load("x=1", "", "", "x = x");
    v[1] = HUGE_VALL;
    step(v);
    EXPECT_FALSE(model.ComputationAborted);
    EXPECT_EQ(v[1], HUGE_VALL);
}

TEST_F(ModelStepTest, LuaErrorsShowOneBoxPerFailedCall)
{
    struct Case {
        int kind;
        std::size_t boxes;
    };
    for (const Case c : {Case{ModelKindDiscrete, 1}, Case{ModelKindContinuous, 3}}) {
        boxes.clear();
        TStateVector v = load("x=0.5", "a=3", "", "x = undefinedfunction(x)", c.kind);
        step(v);
        EXPECT_EQ(boxes, std::vector<std::string>(c.boxes, "Error in variable/function name"));
        EXPECT_TRUE(model.ComputationAborted);
        EXPECT_EQ(v[1], 0.5L);
    }
}

TEST_F(ModelStepTest, LuaErrorsRebuildTheState)
{
    // Calls 1 and 2 succeed, call 3 raises an error; the rebuilt state counts from 1.
    TStateVector v = load("x=0", "", "", "calls = (calls or 0) + 1\r\nif calls == 3 then error('x') end\r\nx = x + 1");
    for (int i = 0; i < 4; ++i)
        step(v);
    EXPECT_EQ(v[1], 3);
    EXPECT_EQ(boxes.size(), 1u);
    // The flag stays set: only the computations clear it.
    EXPECT_TRUE(model.ComputationAborted);
}

TEST_F(ModelStepTest, AModelThatFailedToLoadFailsEveryStep)
{
    applyModelHeader(model, ParseModelHeader("x=1", "", ""));
    model.ModelKind = ModelKindDiscrete;
    model.ModelChunk = BuildModelChunk(model, "x = = 2");
    CreateLuaModel(model);
    ASSERT_EQ(boxes, std::vector<std::string>{"Error in syntax"});
    boxes.clear();
    TStateVector v = model.InitialValues;
    step(v);
    step(v);
    // Each step: the call fails (no `model`), then the rebuild fails to load again.
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error in variable/function name", "Error in syntax",
                                               "Error in variable/function name", "Error in syntax"}));
    EXPECT_EQ(v[1], 1);
}

TEST_F(ModelStepTest, ACallLeavesNoStaleFaultFlags)
{
    // A fault raised by the caller's own arithmetic before the step does not fail it.
    TStateVector v = load("x=0.5", "", "", "x = x / 2");
    volatile double zero = 0;
    volatile double quotient = 1 / zero;
    (void)quotient;
    step(v);
    EXPECT_FALSE(model.ComputationAborted);
    EXPECT_EQ(v[1], 0.25L);
}

}
