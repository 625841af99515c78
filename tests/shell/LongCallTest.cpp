// Long calls of the model's Lua code: every kind of endless model ends when the watcher
// asks, as a failed step or a failed load with its message, and the next model runs;
// an ordinary step never reaches the watcher.
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "CoreModelTest.h"
#include "shell/core/LongCallWatcher.h"

namespace {

using std::chrono::milliseconds;

// Stops a call once it has run for stopAfter; counts what it saw.
class TestWatcher : public LongCallWatcher {
public:
    milliseconds stopAfter{20};
    bool raiseFaults = false;
    bool throwInTick = false;
    int ticks = 0;
    int ended = 0;
    milliseconds lastElapsed{0};

    bool tick(milliseconds elapsed) override
    {
        ++ticks;
        lastElapsed = elapsed;
        if (raiseFaults) {
            volatile double zero = 0;
            volatile double quotient = 1 / zero;
            (void)quotient;
        }
        if (throwInTick)
            throw std::runtime_error("broken watcher");
        return elapsed >= stopAfter;
    }
    void callEnded() override { ++ended; }
};

class LongCallTest : public CoreModelTest {
protected:
    void SetUp() override
    {
        CoreModelTest::SetUp();
        m_previous = setLongCallWatcher(&watcher);
    }
    void TearDown() override
    {
        setLongCallWatcher(m_previous);
        CoreModelTest::TearDown();
    }

    // After a stopped model, an ordinary one loads and steps as usual.
    void expectAnOrdinaryModelRuns()
    {
        boxes.clear();
        TStateVector v = load("x=0.25", "a=3.7", "", "x=a*x*(1-x)");
        model.ComputationAborted = false;
        step(v);
        EXPECT_EQ(v[1], static_cast<long double>(3.7 * 0.25 * 0.75));
        EXPECT_FALSE(model.ComputationAborted);
        EXPECT_TRUE(boxes.empty());
    }

    TestWatcher watcher;

private:
    LongCallWatcher* m_previous = nullptr;
};

const char* const EndlessModels[] = {
    "while true do end",
    "for i = 1, 1, 0 do end",
    "repeat until false",
    "local function f() return f() end\r\nf()",
    // Models that catch the stop and try to go on.
    "while true do pcall(function() while true do end end) end",
    "xpcall(function() while true do end end, function() while true do end end)",
    "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
    "coroutine.wrap(function() while true do end end)()",
    // Endless Lua code called from the libraries.
    "string.gsub('x', 'x', function() while true do end end)",
    "table.sort({3, 2, 1}, function(a, b) while true do end end)",
    "local v = setmetatable({}, {__index = function() while true do end end}).x",
    "local s = tostring(setmetatable({}, {__tostring = function() while true do end end}))",
    "load(function() while true do end end)",
    // Pattern matching, which runs no Lua instruction: it backtracks for many seconds
    // (for hours with a few more a's), or scans the rest of the subject from each start.
    "local s, p = string.rep('a', 28), string.rep('a?', 28) .. string.rep('a', 28)\r\nstring.find(s, p)",
    "local s, p = string.rep('a', 28), string.rep('a?', 28) .. string.rep('a', 28)\r\nstring.match(s, p)",
    "local s, p = string.rep('a', 28), string.rep('a?', 28) .. string.rep('a', 28)\r\n"
    "for m in string.gmatch(s, p) do end",
    "local s, p = string.rep('a', 28), string.rep('a?', 28) .. string.rep('a', 28)\r\nstring.gsub(s, p, '')",
    "string.find(string.rep('(', 100000), '%b()')",
    // Compiling, which runs no Lua instruction either and takes time quadratic in the
    // length of a chain of "or".
    "loadstring('x = x' .. string.rep(' or x', 200000))",
    "local i = 0\r\nload(function() i = i + 1 return i == 1 and 'x = x' .. string.rep(' or x', 200000) or nil end)",
};

TEST_F(LongCallTest, EveryEndlessModelEndsAsAFailedStepWithItsMessage)
{
    for (const char* text : EndlessModels) {
        TStateVector v = load("x=0.5", "a=3", "", text);
        boxes.clear();
        watcher.ended = 0;
        step(v);
        EXPECT_EQ(boxes, std::vector<std::string>{StoppedCallText}) << text;
        EXPECT_TRUE(model.ComputationAborted) << text;
        EXPECT_EQ(v[1], 0.5L) << text;
        EXPECT_EQ(watcher.ended, 1) << text;
        EXPECT_GE(watcher.lastElapsed, watcher.stopAfter) << text;
        expectAnOrdinaryModelRuns();
    }
}

TEST_F(LongCallTest, EachEvaluationOfAContinuousStepIsStoppedOnItsOwn)
{
    TStateVector v = load("x=1", "", "", "while true do end", ModelKindContinuous);
    step(v);
    EXPECT_EQ(boxes, std::vector<std::string>(3, StoppedCallText));
    EXPECT_EQ(watcher.ended, 3);
    EXPECT_EQ(v[1], 1);
    expectAnOrdinaryModelRuns();
}

TEST_F(LongCallTest, AnEndlessTopLevelStopsTheLoad)
{
    // The chunk's top level runs when the model is loaded, after `model` is defined.
    applyModelHeader(model, ParseModelHeader("x=1", "", ""));
    model.ModelKind = ModelKindDiscrete;
    model.ModelChunk = BuildModelChunk(model, "do return 2 end end while true do end function other()");
    CreateLuaModel(model);
    EXPECT_EQ(boxes, std::vector<std::string>{StoppedCallText});
    EXPECT_EQ(model.LuaStatus, 2);
    EXPECT_EQ(watcher.ended, 1);
    // The state goes on at its ordinary pace: the stop is not carried into the next call.
    boxes.clear();
    TStateVector v = model.InitialValues;
    step(v);
    EXPECT_EQ(v[1], 2);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(model.ComputationAborted);
    expectAnOrdinaryModelRuns();
}

TEST_F(LongCallTest, ALongCompileStopsTheLoad)
{
    // Lua's parser would take a minute over this chain (and hours over a longer one).
    std::string chain = "x = x";
    for (int i = 0; i < 200000; ++i)
        chain += " or x";
    applyModelHeader(model, ParseModelHeader("x=1", "", ""));
    model.ModelKind = ModelKindDiscrete;
    model.ModelChunk = BuildModelChunk(model, chain);
    CreateLuaModel(model);
    EXPECT_EQ(boxes, std::vector<std::string>{StoppedCallText});
    EXPECT_NE(model.LuaStatus, 0);
    EXPECT_EQ(watcher.ended, 1);
    expectAnOrdinaryModelRuns();
}

TEST_F(LongCallTest, OrdinaryStepsNeverReachTheWatcher)
{
    TStateVector v = load("x=0.25", "a=3.7", "", "x=a*x*(1-x)");
    for (int i = 0; i < 200000; ++i)
        step(v);
    TStateVector w = load("x=1, y=1, z=1", "s=10, r=28, b=2.6666666666666667", "",
                          "local dx = s*(y-x)\r\nlocal dy = x*(r-z)-y\r\nlocal dz = x*y-b*z\r\nx, y, z = dx, dy, dz",
                          ModelKindContinuous);
    for (int i = 0; i < 50000; ++i)
        step(w);
    EXPECT_EQ(watcher.ticks, 0);
    EXPECT_FALSE(model.ComputationAborted);
}

TEST_F(LongCallTest, TheTimerRestsWhileNoModelRuns)
{
    TStateVector v = load("x=0.25", "a=3.7", "", "x=a*x*(1-x)");
    step(v);
    EXPECT_TRUE(watchedCalls.timerRunning.load());
    // Two quiet periods of the timer stop it; the next call starts it again.
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_FALSE(watchedCalls.timerRunning.load());
    step(v);
    EXPECT_TRUE(watchedCalls.timerRunning.load());
}

TEST_F(LongCallTest, ALongCallThatEndsByItselfSucceedsWithTheModelsOwnFlags)
{
    // The watcher's arithmetic faults are its own; the model's overflow is the model's.
    watcher.stopAfter = milliseconds(3600000);
    watcher.raiseFaults = true;
    TStateVector v = load("x=0", "", "", "local t = 0\r\nfor i = 1, 3e7 do t = t + 1 end\r\nx = t");
    step(v);
    EXPECT_GT(watcher.ticks, 0);
    EXPECT_EQ(watcher.ended, 1);
    EXPECT_FALSE(model.ComputationAborted);
    EXPECT_EQ(v[1], 3e7L);

    v = load("x=0", "", "", "for i = 1, 3e7 do end\r\nx = (x + 1e308) * 10");
    watcher.ticks = 0;
    step(v);
    EXPECT_GT(watcher.ticks, 0);
    EXPECT_TRUE(model.ComputationAborted);
    EXPECT_TRUE(boxes.empty()) << "a floating-point fault fails the step silently";
}

TEST_F(LongCallTest, AWatcherThatThrowsStopsTheCall)
{
    watcher.throwInTick = true;
    TStateVector v = load("x=0.5", "", "", "while true do end");
    step(v);
    EXPECT_EQ(boxes, std::vector<std::string>{StoppedCallText});
    EXPECT_TRUE(model.ComputationAborted);
    watcher.throwInTick = false;
    expectAnOrdinaryModelRuns();
}

}
