// The cost of one model step against its floor (the bare Lua call) and its limit (the
// same map in plain C++).
#include <benchmark/benchmark.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "platform/ErrorBox.h"
#include "shell/model/LuaModel.h"
#include "shell/model/ModelHeader.h"
#include "shell/model/ModelState.h"
#include "stepping/ModelStep.h"

namespace {

// Loads a model as the editor's OK does; aborts the benchmark when it does not load.
bool loadModel(benchmark::State& run, const char* inivals, const char* params, const char* text, int kind)
{
    resetModelState();
    ModelState& s = state();
    applyModelHeader(s, ParseModelHeader(inivals, params, ""));
    s.ModelKind = kind;
    s.RungeKuttaStepSize = 0.01L;
    s.ModelChunk = BuildModelChunk(s, text);
    CreateLuaModel(s);
    if (s.LuaStatus != 0) {
        run.SkipWithError("the model did not load");
        return false;
    }
    return true;
}

// The floor: one call of the logistic map's `model` through the Lua API, as a step makes
// it, without the step's bookkeeping.
void BM_BareLuaRoundTrip(benchmark::State& run)
{
    lua_State* L = luaL_newstate();
    const char chunk[] = "function model (x,a)\r\nx=a*x*(1-x)\r\nreturn x\r\nend";
    if (luaL_loadbuffer(L, chunk, sizeof chunk - 1, "modelbuffer") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        run.SkipWithError("the chunk did not load");
        lua_close(L);
        return;
    }
    double x = 0.25;
    const double a = 3.7;
    for (auto _ : run) {
        lua_settop(L, 0);
        lua_getfield(L, LUA_GLOBALSINDEX, "model");
        lua_pushnumber(L, x);
        lua_pushnumber(L, a);
        lua_pcall(L, 2, 1, 0);
        x = lua_tonumber(L, -1);
    }
    benchmark::DoNotOptimize(x);
    lua_close(L);
}
BENCHMARK(BM_BareLuaRoundTrip);

void BM_ModelStepLogistic(benchmark::State& run)
{
    if (!loadModel(run, "x=0.25", "a=3.7", "x=a*x*(1-x)", ModelKindDiscrete))
        return;
    ModelState& s = state();
    TStateVector v = s.InitialValues;
    for (auto _ : run)
        ModelStep(s, v);
    benchmark::DoNotOptimize(v);
    if (state().ComputationAborted)
        run.SkipWithError("a step failed");
    resetModelState();
}
BENCHMARK(BM_ModelStepLogistic);

void BM_ModelStepLorenz(benchmark::State& run)
{
    const char* text = "local dx = s*(y-x)\r\nlocal dy = x*(r-z)-y\r\nlocal dz = x*y-b*z\r\nx, y, z = dx, dy, dz";
    if (!loadModel(run, "x=1, y=1, z=1", "s=10, r=28, b=2.6666666666666667", text, ModelKindContinuous))
        return;
    ModelState& s = state();
    TStateVector v = s.InitialValues;
    for (auto _ : run)
        ModelStep(s, v);
    benchmark::DoNotOptimize(v);
    if (state().ComputationAborted)
        run.SkipWithError("a step failed");
    resetModelState();
}
BENCHMARK(BM_ModelStepLorenz);

// The limit: the logistic map in plain extended precision.
void BM_PlainLogisticLoop(benchmark::State& run)
{
    long double x = 0.25L;
    const long double a = 3.7L;
    for (auto _ : run) {
        x = a * x * (1 - x);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_PlainLogisticLoop);

}
