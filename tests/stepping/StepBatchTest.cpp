// Discrete orbits in batches against the same orbits in single model steps, bit for
// bit: the state left, the steps made, ComputationAborted, LuaStatus and the error
// boxes; for the example models and for models that fail part way, fault part way,
// keep a global counter, return what is not a number, or run endlessly and are stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

extern "C" {
#include <lua.h>
}

#include "platform/core/ErrorBox.h"
#include "shell/core/LongCallWatcher.h"
#include "shell/core/LuaModel.h"
#include "shell/core/ModelFile.h"
#include "shell/core/ModelHeader.h"
#include "shell/core/ModelState.h"
#include "stepping/core/ModelOrbit.h"
#include "stepping/core/ModelStep.h"
#include "stepping/core/StepBatch.h"

namespace {

struct Model {
    std::string name;
    std::string inivals, params, hvars, text;
    bool batched;                      // whether its runs go through batches at all
    long double firstValue = NAN;      // when a number: the run starts with it in slot 1
};

Model exampleModel(const char* file, bool batched)
{
    const ModelFileFields fields = readModelFile(std::string(MERVIK_SOURCE_DIR "/models/") + file);
    std::string text;
    for (const std::string& line : fields.modelLines)
        text += line + "\r\n";
    return {file, fields.inivals, fields.params, fields.hvars, text, batched};
}

const char* const Logistic = "x=a*x*(1-x)";

// A model of `variables` variables, `plotVariables` plot variables and `parameters`
// parameters, at the sizes that Lua's limits allow: a logistic map in x1 whose values
// move along the other variables, step by step, and plot variables of them.
Model largeModel(int variables, int plotVariables, int parameters, bool batched)
{
    const auto list = [](const char* name, int count, const char* value) {
        std::string entries;
        for (int i = 1; i <= count; ++i)
            entries += std::string(i > 1 ? ", " : "") + name + std::to_string(i) + value;
        return entries;
    };
    std::string text;
    for (int j = 1; j <= plotVariables; ++j)
        text += "p" + std::to_string(j) + " = x1*" + std::to_string(j) + "\r\n";
    for (int i = variables; i > 1; --i)
        text += "x" + std::to_string(i) + " = x" + std::to_string(i - 1) + "\r\n";
    text += parameters > 0 ? "x1 = 3.7*x1*(1-x1) + a1*0" : "x1 = 3.7*x1*(1-x1)";
    return {std::to_string(variables) + " variables, " + std::to_string(plotVariables) + " plot variables, " +
                std::to_string(parameters) + " parameters",
            list("x", variables, "=0.1"), list("a", parameters, "=0.5"), list("p", plotVariables, ""), text, batched};
}

std::vector<Model> models()
{
    std::vector<Model> all = {
        exampleModel("logistic.mod", true),
        exampleModel("henon.mod", true),   // writes the globals x1, y1 before it reads them
        exampleModel("predatorprey.mod", true),
        exampleModel("newton.mod", true),
        {"plot variables", "x=0.1, y=0.1", "a=2.1", "k,l", "k = x - y\r\nl = (x + y)^2\r\nx1 = a*x*(1-y)\r\ny = x\r\nx = x1",
         true},
        // The logistic map at a = 3.9 first passes 0.97499 in step 419 and 0.974998 in
        // step 1308, in the first and the second batch.
        {"a Lua error part way", "x=0.1", "a=3.9", "", std::string(Logistic) + "\r\nif x > 0.97499 then error('high') end",
         true},
        {"a fault part way", "x=0.1", "a=3.9", "", std::string(Logistic) + "\r\nif x > 0.974998 then x = x / 0 end",
         true},
        {"a fault in a plot variable", "x=0.1", "a=3.9", "k", std::string(Logistic) + "\r\nk = math.log(0.974998 - x)",
         true},
        {"a plot variable that keeps its value", "x=0.1", "a=3.9", "k",
         "if x > 0.5 or not k then k = x end\r\n" + std::string(Logistic) + "\r\nif x > 0.97499 then error('high') end",
         false},
        {"a global counter", "x=0.1", "a=3.7", "", "n = (n or 0) + 1\r\nx = a*x*(1-x) + n*0", false},
        {"a global counter that fails", "x=0.1", "a=3.7", "k",
         "n = (n or 0) + 1\r\nif n % 700 == 0 then error('counted') end\r\nk = n\r\nx = a*x*(1-x)", false},
        {"numeric strings", "x=0.1", "a=3.7", "", "do return tostring(a*x*(1-x)) end", false},
        // Texts that the batch runs in place of calls: one that changes its parameter
        // (which each call receives afresh), one that declares its variable again, one
        // that uses the batch's own names (the batch calls `model` then), one that
        // returns early (likewise).
        {"a text that changes its parameter", "x=0.1", "a=1.5", "", "a = a + 2.2\r\nx = a*x*(1-x)", true},
        {"a text that declares its variable again", "x=0.1", "a=3.7", "", "local x = a*x*(1-x)", true},
        {"a text with the batch's names", "x=0.1", "a=3.7", "", "local _batch_x1 = a*x*(1-x)\r\nx = _batch_x1",
         true},
        {"a text that returns early", "x=0.1", "a=3.7", "", "x = a*x*(1-x)\r\nif x > 2 then return 0 end", true},
        // A string result reaches the next call as the number it reads as.
        {"a text result", "x=0.1", "a=3.7", "",
         "if type(x) == 'string' then x = 0.5 elseif x > 0.5 then x = '0.25' else x = a*x*(1-x) end", true},
        {"a result that is not a number", "x=0.1", "a=3.7", "k", "x = a*x*(1-x)\r\nif x > 0.9 then k = nil else k = 1 end",
         false},
        // (The model header refuses such a value; a run can still be handed one.)
        {"a state beyond the double range", "x=1", "a=3.7", "", Logistic, false, 1e400L},
        {"the random generator", "x=0.1", "a=3.7", "", "x = a*x*(1-x) + 0*math.random()", false},
        // At Lua's limits: batches, whose code needs locals and registers of its own, may
        // not compile (the steps are then single).
        largeModel(49, 151, 0, false),
        largeModel(124, 0, 1, false),
        largeModel(70, 0, 100, false),
        largeModel(40, 40, 40, true),
    };
    return all;
}

// One run of a model in a state of its own, with what it showed.
struct OrbitRun {
    TStateVector values;
    std::int64_t made = 0;
    bool aborted = false;
    int luaStatus = 0;
    std::vector<std::string> boxes;
    std::int64_t batchedSteps = 0;
    std::vector<std::vector<long double>> seen;   // the slots after each step

    // Whether a batched run along this run's steps makes any batch: only when its first
    // batch (of firstBatch steps) has no failed step.
    bool batchesExpected(const Model& m, std::int64_t firstBatch) const
    {
        return m.batched && firstBatch >= MinBatchSteps && !(aborted && made <= firstBatch);
    }

    void expectSameAs(const OrbitRun& single, const std::string& name, int slots) const
    {
        for (int i = 1; i <= MaxSlots; ++i)
            EXPECT_EQ(values[i], single.values[i]) << name << ", slot " << i;
        EXPECT_EQ(made, single.made) << name;
        EXPECT_EQ(aborted, single.aborted) << name;
        EXPECT_EQ(luaStatus, single.luaStatus) << name;
        EXPECT_EQ(boxes, single.boxes) << name;
        ASSERT_EQ(seen.size(), single.seen.size()) << name;
        for (std::size_t step = 0; step < seen.size(); ++step)
            for (int i = 0; i < slots; ++i)
                ASSERT_EQ(seen[step][i], single.seen[step][i]) << name << ", step " << step + 1 << ", slot " << i + 1;
    }
};

enum class Path { SingleSteps, AdvanceModel, VisitOrbit };

std::vector<int> allSlots(int slots)
{
    std::vector<int> all;
    for (int i = 1; i <= slots; ++i)
        all.push_back(i);
    return all;
}

// Stops a call that has run for 20 ms.
class StoppingWatcher : public LongCallWatcher {
public:
    bool tick(std::chrono::milliseconds elapsed) override { return elapsed >= std::chrono::milliseconds(20); }
};

class StepBatchTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (m_model.LuaState)
            lua_close(m_model.LuaState);
    }

    int load(const Model& m)
    {
        if (m_model.LuaState)
            lua_close(m_model.LuaState);
        m_model = ModelState();
        applyModelHeader(m_model, ParseModelHeader(m.inivals, m.params, m.hvars));
        m_model.ModelKind = ModelKindDiscrete;
        m_model.ModelChunk = BuildModelChunk(m_model, m.text);
        CreateLuaModel(m_model);
        EXPECT_EQ(m_model.LuaStatus, 0) << m.name;
        return m_model.NumVariables + m_model.NumAuxPlotVars;
    }

    // `count` steps from the initial values along one path; a visiting run ends after
    // `stopAfter` steps when that is given.
    OrbitRun run(const Model& m, Path path, std::int64_t count, std::int64_t stopAfter = -1)
    {
        const int slots = load(m);
        OrbitRun r;
        const ErrorBoxHandler previous =
            setErrorBoxHandler([&r](const std::string& text) { r.boxes.push_back(text); });
        const std::int64_t batchedBefore = stepsMadeInBatches();
        r.values = m_model.InitialValues;
        if (!std::isnan(m.firstValue))
            r.values[1] = m.firstValue;
        const std::vector<int> all = allSlots(slots);
        const auto note = [&](const TStateVector& state) {
            r.seen.emplace_back(state.data(), state.data() + slots);
            return static_cast<std::int64_t>(r.seen.size()) != stopAfter;
        };
        switch (path) {
        case Path::SingleSteps:
            // The run as the analyses made it before batches: a step while the flag is clear.
            for (; r.made < count && !m_model.ComputationAborted; ++r.made) {
                ModelStep(m_model, r.values);
                if (!note(r.values)) {
                    ++r.made;
                    break;
                }
            }
            break;
        case Path::AdvanceModel:
            advanceModel(m_model, r.values, count, &r.made);
            break;
        case Path::VisitOrbit:
            r.made = visitOrbit(m_model, r.values, count, all, note);
            break;
        }
        r.aborted = m_model.ComputationAborted;
        r.luaStatus = m_model.LuaStatus;
        r.batchedSteps = stepsMadeInBatches() - batchedBefore;
        setErrorBoxHandler(previous);
        return r;
    }

    ModelState m_model;
};

TEST_F(StepBatchTest, BatchedRunsLeaveWhatSingleStepsLeave)
{
    for (const Model& m : models()) {
        const int slots = load(m);
        const std::int64_t longestBatch = stepBatchLength(m_model, 3000, std::span<const int>{});
        for (std::int64_t count : {1, 7, 8, 100, 3000}) {
            const std::string name = m.name + ", " + std::to_string(count) + " steps";
            OrbitRun single = run(m, Path::SingleSteps, count);
            single.seen.clear();
            const OrbitRun advanced = run(m, Path::AdvanceModel, count);
            advanced.expectSameAs(single, name + ", advanceModel", slots);
            EXPECT_EQ(advanced.batchedSteps > 0, single.batchesExpected(m, std::min(count, longestBatch))) << name;
        }
    }
}

TEST_F(StepBatchTest, AResultThatIsNotANumberEndsTheBatchesOfItsState)
{
    // k is never assigned: every call returns nil for it, which a step reads as 0.
    const Model m{"a plot variable never assigned", "x=0.1", "a=3.7", "k", Logistic, true};
    const int slots = load(m);
    EXPECT_TRUE(stepBatchesAllowed(m_model));
    OrbitRun single = run(m, Path::SingleSteps, 3000);
    single.seen.clear();
    const OrbitRun advanced = run(m, Path::AdvanceModel, 3000);
    advanced.expectSameAs(single, m.name, slots);
    EXPECT_EQ(advanced.batchedSteps, 0);
    EXPECT_FALSE(stepBatchesAllowed(m_model));
}

TEST_F(StepBatchTest, AnOrbitSeenStepByStepIsTheOrbitOfSingleSteps)
{
    for (const Model& m : models()) {
        const int slots = load(m);
        const std::int64_t firstBatch = stepBatchLength(m_model, 3000, allSlots(slots));
        const OrbitRun whole = run(m, Path::SingleSteps, 3000);
        for (std::int64_t stopAfter : {-1, 1, 37, 1024, 1500}) {
            const std::string name = m.name + ", seen until " + std::to_string(stopAfter);
            const OrbitRun single = run(m, Path::SingleSteps, 3000, stopAfter);
            const OrbitRun visited = run(m, Path::VisitOrbit, 3000, stopAfter);
            visited.expectSameAs(single, name, slots);
            EXPECT_EQ(visited.batchedSteps > 0, whole.batchesExpected(m, firstBatch)) << name;
        }
    }
}

TEST_F(StepBatchTest, AStepThatRunsLongIsMadeAgainAloneAndEndsTheBatchesOfItsState)
{
    // Step 1902 alone busies itself for tens of milliseconds, several ticks of the watch.
    const Model m{"one slow step", "x=0.1", "d=0.001", "",
                  "if x > 2 and x < 2.0015 then local t = 0 for i = 1, 1.5e7 do t = t + i end end"
                  "\r\nx = x + d",
                  true};
    const int slots = load(m);
    OrbitRun single = run(m, Path::SingleSteps, 3000);
    single.seen.clear();
    const OrbitRun advanced = run(m, Path::AdvanceModel, 3000);
    advanced.expectSameAs(single, m.name, slots);
    EXPECT_EQ(advanced.batchedSteps, MaxBatchSteps);
    EXPECT_FALSE(stepBatchesAllowed(m_model));
}

TEST_F(StepBatchTest, BatchesOfStepsThatTakeAWhileStayBatchesUnderTheWatch)
{
    // Steps of about a tenth of a millisecond: a batch lasts several ticks of the watch,
    // whose timer hooks it again and again and must see its steps move on, in the loop
    // and in the code that records each step.
    load({"a slow map", "x=0.1", "a=3.7", "", "local t = 0\r\nfor i = 1, 50000 do t = t + i end\r\nx = a*x*(1-x)", true});
    constexpr std::int64_t Steps = 300;
    const int seen[] = {1};
    for (bool visited : {false, true}) {
        TStateVector values = m_model.InitialValues;
        const std::int64_t batchedBefore = stepsMadeInBatches();
        std::int64_t made = 0;
        if (visited)
            made = visitOrbit(m_model, values, Steps, seen, [](const TStateVector&) { return true; });
        else
            advanceModel(m_model, values, Steps, &made);
        EXPECT_EQ(made, Steps);
        EXPECT_EQ(stepsMadeInBatches() - batchedBefore, Steps) << visited;
        EXPECT_TRUE(stepBatchesAllowed(m_model)) << visited;
    }
}

// A model that counts its steps in x and fails as `failure` says in step k (where x is
// k - 1 before it), for steps at the edges of batches.
std::vector<Model> failingInStep(int k)
{
    const std::string at = "if d > 0 and x == " + std::to_string(k - 1) + " then ";
    const auto model = [&](const char* kind, const std::string& failure, bool batched) {
        return Model{std::string(kind) + " in step " + std::to_string(k), "x=0", "d=1", "k",
                     "k = x\r\n" + at + failure + " end\r\nx = x + d", batched};
    };
    return {
        // A call of `model` that recurses 17000 deep from the step's own (d counts up
        // to 0), beyond what a call may nest.
        model("deep recursion", "local r = model(x, -17000) elseif d < 0 then local r = model(x, d + 1)", false),
        model("an error", "error('k')", true),
        model("error(nil)", "error()", true),
        model("a fault", "x = x / 0", true),
        model("a result that is not a number", "x = true", true),
        model("a memory error", "local s = string.rep('ab', 2^30)", true),
    };
}

TEST_F(StepBatchTest, AStepThatFailsAtTheEdgeOfABatchFailsAsASingleStep)
{
    StoppingWatcher watcher;
    LongCallWatcher* previous = setLongCallWatcher(&watcher);
    for (int k : {1, 7, 8, 9, 127, 128, 129, 1023, 1024, 1025, 2048}) {
        std::vector<Model> failing = failingInStep(k);
        // (Each endless step runs until the watcher stops it.)
        if (k == 1 || k == 8 || k == 9 || k == 1025)
            failing.push_back({"an endless loop in step " + std::to_string(k), "x=0", "d=1", "k",
                               "k = x\r\nif x == " + std::to_string(k - 1) + " then while true do end end\r\nx = x + d",
                               true});
        for (const Model& m : failing) {
            const int slots = load(m);
            const OrbitRun single = run(m, Path::SingleSteps, 2100);
            EXPECT_TRUE(single.aborted) << m.name;
            run(m, Path::VisitOrbit, 2100).expectSameAs(single, m.name + ", seen", slots);
            OrbitRun stepped = single;
            stepped.seen.clear();
            run(m, Path::AdvanceModel, 2100).expectSameAs(stepped, m.name, slots);
        }
    }
    setLongCallWatcher(previous);
}

TEST_F(StepBatchTest, AModelThatFillsTheMemoryBudgetFailsWhereSingleStepsFail)
{
    // Strings of some hundreds of megabytes in steps 4 and 5: whether step 5 finds room
    // depends on what the steps before it left.
    const Model m{"strings that fill the memory budget", "x=0", "d=1", "",
                  "if x == 3 then local a0,a1,a2,a3,a4,a5,a6,a7,a8,a9, s = 1,1,1,1,1,1,1,1,1,1, 'x' "
                  "for i = 1, 27 do s = s .. s end s = s .. string.sub(s, 1, 2^26) end\r\n"
                  "if x == 4 then local s = 'x' for i = 1, 27 do s = s .. s end s = s .. string.sub(s, 1, 2^27 - 2^24) end\r\n"
                  "x = x + d",
                  false};
    OrbitRun single = run(m, Path::SingleSteps, 10);
    single.seen.clear();
    run(m, Path::AdvanceModel, 10).expectSameAs(single, m.name, 1);
}

TEST_F(StepBatchTest, AModelTextUnderOtherNamesRunsAsItsOwnModel)
{
    // Under the names x and a the text multiplies by the parameter; under x and b, `a` is
    // a global that is never set, and the text takes 3.9.
    const char* const text = "x = (a or 3.9)*x*(1-x)";
    const Model named{"named a", "x=0.1", "a=3.7", "", text, true};
    const Model renamed{"named b", "x=0.1", "b=3.7", "", text, true};
    run(named, Path::AdvanceModel, 3000);
    OrbitRun single = run(renamed, Path::SingleSteps, 3000);
    single.seen.clear();
    run(renamed, Path::AdvanceModel, 3000).expectSameAs(single, renamed.name, 1);
    run(renamed, Path::VisitOrbit, 3000).expectSameAs(run(renamed, Path::SingleSteps, 3000), renamed.name, 1);

    // A parameter file renames the parameter of the loaded model, whose chunk stays.
    load(named);
    TStateVector values = m_model.InitialValues;
    advanceModel(m_model, values, 3000);
    m_model.ParameterNames[1] = "b";
    TStateVector batched = m_model.InitialValues;
    advanceModel(m_model, batched, 3000);
    TStateVector stepped = m_model.InitialValues;
    for (int i = 0; i < 3000; ++i)
        ModelStep(m_model, stepped);
    EXPECT_EQ(batched[1], stepped[1]);
}

TEST_F(StepBatchTest, OnlyAShortModelTextIsWrittenIntoTheBatchCode)
{
    // Written into recording code once per step, a long text would take a minute to
    // compile (Lua's compiler is quadratic in a chain of "or"), and save nothing.
    std::string chain = "x = a*x*(1-x)";
    for (int i = 0; i < 500; ++i)
        chain += " or x";
    const Model shortText{"short", "x=0.1", "a=3.7", "", chain.substr(0, 13 + 5 * 300), true};
    const Model longText{"long", "x=0.1", "a=3.7", "", chain, true};
    load(shortText);
    EXPECT_TRUE(stepBatchesRunModelText(m_model));
    load(longText);
    EXPECT_FALSE(stepBatchesRunModelText(m_model));
    // It runs in batches all the same, which call `model`.
    const std::int64_t before = stepsMadeInBatches();
    OrbitRun single = run(longText, Path::SingleSteps, 3000);
    single.seen.clear();
    run(longText, Path::AdvanceModel, 3000).expectSameAs(single, longText.name, 1);
    EXPECT_GT(stepsMadeInBatches(), before);
}

TEST_F(StepBatchTest, AnEndlessStepInABatchIsStoppedAsASingleStep)
{
    StoppingWatcher watcher;
    LongCallWatcher* previous = setLongCallWatcher(&watcher);
    // Endless in its 1902nd step, well inside the second batch.
    const Model endless{"endless from x = 2", "x=0.1", "d=0.001", "",
                        "if x > 2 then while true do end end\r\nx = x + d", true};
    const int slots = load(endless);
    const int visitedBatch = stepBatchLength(m_model, 3000, allSlots(slots));
    const OrbitRun singleSeen = run(endless, Path::SingleSteps, 3000);
    EXPECT_EQ(singleSeen.boxes, std::vector<std::string>{StoppedCallText});
    EXPECT_TRUE(singleSeen.aborted);
    EXPECT_EQ(singleSeen.made, 1902);
    const OrbitRun visited = run(endless, Path::VisitOrbit, 3000);
    visited.expectSameAs(singleSeen, endless.name + ", seen", slots);
    OrbitRun single = singleSeen;
    single.seen.clear();
    const OrbitRun advanced = run(endless, Path::AdvanceModel, 3000);
    advanced.expectSameAs(single, endless.name, slots);
    // The batches before the one that holds the endless step.
    EXPECT_EQ(advanced.batchedSteps, MaxBatchSteps);
    EXPECT_EQ(visited.batchedSteps, 1901 / visitedBatch * visitedBatch);
    setLongCallWatcher(previous);
}

}
