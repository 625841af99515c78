// The cost of one model step against its floor (the bare Lua calls) and its limit (the
// same map in plain C++), the cost of noise, and a data series written at the cost of
// its steps.
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "BenchModel.h"
#include "output/core/DataSeries.h"
#include "shell/core/LuaModel.h"
#include "shell/core/ModelHeader.h"
#include "shell/core/ModelState.h"
#include "shell/core/ProgressSink.h"
#include "stepping/core/ModelOrbit.h"
#include "stepping/core/ModelStep.h"
#include "stepping/core/RandomGenerator.h"

namespace {

// Loads a model into a fresh model state; aborts the benchmark when it does not load.
bool loadModel(benchmark::State& run, const char* inivals, const char* params, const char* text, int kind)
{
    resetModelState();
    return loadBenchModel(run, inivals, params, text, kind);
}

const char* const LorenzText = "local dx = s*(y-x)\r\nlocal dy = x*(r-z)-y\r\nlocal dz = x*y-b*z\r\nx, y, z = dx, dy, dz";

// A bare Lua state with the chunk loaded; null (and the benchmark skipped) when it fails.
lua_State* bareState(benchmark::State& run, const std::string& chunk)
{
    lua_State* L = luaL_newstate();
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "modelbuffer") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        run.SkipWithError("the chunk did not load");
        lua_close(L);
        return nullptr;
    }
    return L;
}

// The floor: one call of the logistic map's `model` through the Lua API, as a step makes
// it, without the step's bookkeeping.
void BM_BareLuaRoundTrip(benchmark::State& run)
{
    lua_State* L = bareState(run, "function model (x,a)\r\nx=a*x*(1-x)\r\nreturn x\r\nend");
    if (!L)
        return;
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

// The floor of a Runge-Kutta step: three calls of the Lorenz system's `model` through the
// bare API, each from the same state.
void BM_BareLuaRoundTripLorenz3(benchmark::State& run)
{
    lua_State* L = bareState(run, std::string("function model (x,y,z,s,r,b)\r\n") + LorenzText
                                      + "\r\nreturn x,y,z\r\nend");
    if (!L)
        return;
    const double input[6] = {1, 1, 1, 10, 28, 8.0 / 3};
    double derivative[3] = {0, 0, 0};
    for (auto _ : run) {
        for (int call = 0; call < 3; ++call) {
            lua_settop(L, 0);
            lua_getfield(L, LUA_GLOBALSINDEX, "model");
            for (double value : input)
                lua_pushnumber(L, value);
            lua_pcall(L, 6, 3, 0);
            for (int i = 0; i < 3; ++i)
                derivative[i] = lua_tonumber(L, i - 3);
        }
        benchmark::DoNotOptimize(derivative);
    }
    lua_close(L);
}
BENCHMARK(BM_BareLuaRoundTripLorenz3);

// A model as the step benchmarks load it.
struct BenchModel {
    const char* inivals;
    const char* params;
    const char* text;
    int kind;
};

const BenchModel Logistic{"x=0.25", "a=3.7", "x=a*x*(1-x)", ModelKindDiscrete};
const BenchModel Lorenz{"x=1, y=1, z=1", "s=10, r=28, b=2.6666666666666667", LorenzText, ModelKindContinuous};

enum class Variant {
    Plain,
    WithNoise,   // normal noise added on every step
};

// Steps the model from its initial values, once per iteration.
void stepModel(benchmark::State& run, const BenchModel& model, Variant variant)
{
    if (!loadModel(run, model.inivals, model.params, model.text, model.kind))
        return;
    ModelState& s = state();
    if (variant == Variant::WithNoise) {
        s.NoiseEnabled = true;
        s.NoiseDistribution = NoiseNormal;
        s.NoiseStdDev = 0.001L;
        s.NoiseProbability = 1;
        s.NoiseInterval = 1;
        s.NoiseVariable = 1;
        GeneratorSeed = 12345;
    }
    TStateVector v = s.InitialValues;
    for (auto _ : run)
        ModelStep(s, v);
    benchmark::DoNotOptimize(v);
    if (s.ComputationAborted)
        run.SkipWithError("a step failed");
    resetModelState();
}

void BM_ModelStepLogistic(benchmark::State& run) { stepModel(run, Logistic, Variant::Plain); }
BENCHMARK(BM_ModelStepLogistic);

// n logistic steps as the analyses run them: advanceModel, in batches.
void BM_DiscreteOrbit(benchmark::State& run)
{
    if (!loadModel(run, Logistic.inivals, Logistic.params, Logistic.text, Logistic.kind))
        return;
    ModelState& s = state();
    TStateVector v = s.InitialValues;
    const std::int64_t steps = run.range(0);
    for (auto _ : run)
        advanceModel(s, v, steps);
    benchmark::DoNotOptimize(v);
    if (s.ComputationAborted)
        run.SkipWithError("a step failed");
    run.SetItemsProcessed(run.iterations() * steps);
    resetModelState();
}
BENCHMARK(BM_DiscreteOrbit)->Arg(1000);

void BM_ModelStepLogisticNoise(benchmark::State& run) { stepModel(run, Logistic, Variant::WithNoise); }
BENCHMARK(BM_ModelStepLogisticNoise);

void BM_ModelStepLorenz(benchmark::State& run) { stepModel(run, Lorenz, Variant::Plain); }
BENCHMARK(BM_ModelStepLorenz);

// Build Data Series of the Lorenz system without its window: 10^5 steps, each followed
// by its line of three values, into a new file (replaced as a whole at the end, as the
// command writes it). To be compared with 10^5 times BM_ModelStepLorenz.
constexpr int DataSeriesLines = 100000;

void BM_DataSeriesLorenz(benchmark::State& run)
{
    if (!loadModel(run, Lorenz.inivals, Lorenz.params, Lorenz.text, Lorenz.kind))
        return;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("mervik-bench-" + std::to_string(::getpid()) + ".txt")).string();
    ProgressSink progress;
    for (auto _ : run)
        writeDataSeries(state(), path, {1, DataSeriesLines, 1}, progress);
    if (state().ComputationAborted)
        run.SkipWithError("a step failed");
    else if (std::filesystem::file_size(path) != std::uintmax_t(DataSeriesLines) * (3 * 24 + 1))
        run.SkipWithError("the file does not hold the lines");
    std::filesystem::remove(path);
    run.SetItemsProcessed(run.iterations() * DataSeriesLines);
    resetModelState();
}
BENCHMARK(BM_DataSeriesLorenz)->Unit(benchmark::kMillisecond);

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
