// How models are judged: stateless (their steps may run in batches) or not, and whether
// they return numbers only; the test of the compiled chunk, case by case.
#include "CoreModelTest.h"
#include "shell/core/StatelessModel.h"
#include "stepping/core/StepBatch.h"

extern "C" {
#include <lauxlib.h>
}

namespace {

using StatelessModelTest = CoreModelTest;

constexpr ModelCalls Stateful = ModelCalls::Stateful;
constexpr ModelCalls Stateless = ModelCalls::Stateless;
constexpr ModelCalls Numbers = ModelCalls::StatelessNumbers;

struct Case {
    const char* text;
    const char* hvars;
    ModelCalls calls;
};

const Case Cases[] = {
    {"x=a*x*(1-x)", "", Numbers},
    // Scratch globals, written before any read in every call.
    {"x1=1-a*x^2+y\r\ny1=b*x\r\nx=x1\r\ny=y1", "", Numbers},
    {"k = x + y\r\nx = a*x", "k", Numbers},
    {"r4 = (x^2+y^2)^2\r\nx1 = 2*x/3 + (x^2-y^2)/(3*r4)\r\nx = x1", "", Numbers},
    {"local t = x*2\r\nx = t - y", "", Numbers},
    {"local dx = b*(y-x)\r\nx, y = dx, x", "", Numbers},
    {"x = #'abc' + -y", "", Numbers},
    // Stateless, but a result may be something else than a number.
    {"x = math.sin(x) + math.floor(a) + math.max(x, y)", "", Numbers},
    {"y = math.sin(x)", "", Stateless},
    {"if x > 0.5 then x = x - 0.5 else x = 2*x end", "", Stateless},
    {"for i = 1, 3 do x = a*x*(1-x) end", "", Stateless},
    {"x = tonumber('0x10') + string.len('ab') + ('ab'):len() + ('ab'):byte()", "", Numbers},
    {"x = 'text'", "", Stateless},
    {"y = string.upper(string.sub('abc', 2))", "", Stateless},
    {"x = _VERSION", "", Stateless},
    {"k = undefinedName", "k", Stateless},
    {"if x ~= x then error('not a number') end", "", Stateless},

    {"do return 1 end", "", Stateless},       // returns one value of two
    {"do return 1, 2, 3 end", "", Stateless},
    {"k = nil", "k", Stateless},
    // A global read before it is written keeps a value from call to call.
    {"n = (n or 0) + 1\r\nx = x + n", "", Stateful},
    {"x = x + (y1 or 0)\r\ny1 = x", "", Stateful},
    {"if x > 0.5 then k = x end", "k", Stateful},
    {"x = x + _G.k\r\nk = 1", "", Stateful},
    {"k = x1\r\nx1 = 1", "k", Stateful},
    // Effects, or ways to other state.
    {"x = math.random()", "", Stateful},
    {"print(x)", "", Stateful},
    {"local t = {}\r\nt[1] = x", "", Stateful},
    {"math.pi = x", "", Stateful},
    {"x = _G['ma' .. 'th'].sin(x)", "", Stateful},
    {"local f = function(v) return v end\r\nx = f(x)", "", Stateful},
    {"model = nil", "", Stateful},
    {"x = select(2, pcall(math.sin, x))", "", Stateful},
    {"setfenv(1, {})", "", Stateful},
    {"for k, v in next, math do x = x end", "", Stateful},
    {"x = collectgarbage('count')", "", Stateful},
    {"local c = coroutine.create(math.sin)", "", Stateful},
    // The globals table read by keys made at run time: a counter in disguise.
    {"c = tonumber((string.gsub('c', 'c', _G)), 16) % 7\r\nx = x + c", "", Stateful},
    {"local g = _G\r\nx = x + 1", "", Stateful},
    // A call of `model`: how deep calls may nest depends on the calls before.
    {"x = model and x or 0", "", Stateful},
    {"if x > 1 then x = model(x - 1, y, a, b) end", "", Stateful},
    // Strings without bound: whether a call finds memory depends on the calls before.
    {"x = x .. ''", "", Stateful},
    {"local s = string.rep('x', 1000)", "", Stateful},
    {"local s = ('%s%s'):format('a', 'b')", "", Stateful},
    {"local s = string.gsub('a', 'a', 'aa')", "", Stateful},
    // Addresses, which differ from one Lua state to another.
    {"x = tostring(x)", "", Stateful},
    {"x = #tostring(math)", "", Stateful},
    // A text that ends the function early and runs code of its own at the top level.
    {"x = x\r\nend\r\ncount = 0\r\nfunction other(x, y, a, b)", "", Stateful},
};

const char* nameOf(ModelCalls calls)
{
    return calls == Stateful ? "stateful" : calls == Stateless ? "stateless" : "stateless with numbers";
}

TEST_F(StatelessModelTest, EachModelIsJudgedByWhatItsCallsCanChangeAndReturn)
{
    for (const Case& c : Cases) {
        applyModelHeader(model, ParseModelHeader("x=0.1, y=0.2", "a=3.7, b=0.3", c.hvars));
        const std::string chunk = BuildModelChunk(model, c.text);
        lua_State* L = luaL_newstate();
        ASSERT_EQ(luaL_loadbuffer(L, chunk.data(), chunk.size(), "modelbuffer"), 0) << c.text;
        EXPECT_STREQ(nameOf(judgeModelChunk(L, model.NumVariables + model.NumAuxPlotVars).calls), nameOf(c.calls))
            << c.text;
        lua_close(L);
    }
}

TEST_F(StatelessModelTest, TheLoadedModelKeepsItsJudgement)
{
    for (const Case& c : Cases) {
        load("x=0.1, y=0.2", "a=3.7, b=0.3", c.hvars, c.text);
        EXPECT_EQ(stepBatchesAllowed(model), c.calls != Stateful) << c.text;
    }
}

TEST_F(StatelessModelTest, AModelThatDoesNotLoadIsNotStateless)
{
    applyModelHeader(model, ParseModelHeader("x=1", "", ""));
    model.ModelKind = ModelKindDiscrete;
    model.ModelChunk = BuildModelChunk(model, "x = = 1");
    CreateLuaModel(model);
    EXPECT_NE(model.LuaStatus, 0);
    EXPECT_FALSE(stepBatchesAllowed(model));
}

}
