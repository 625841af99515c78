// Putting a model in use for a benchmark, as the editor's OK does, without its windows.
#pragma once

#include <benchmark/benchmark.h>

#include "shell/core/LuaModel.h"
#include "shell/core/ModelHeader.h"
#include "shell/core/ModelState.h"

// Takes the header and the model text into the model state and creates the Lua state;
// false (and the benchmark skipped) when the model does not load.
inline bool loadBenchModel(benchmark::State& run, const char* inivals, const char* params, const char* text,
                           int kind = ModelKindDiscrete)
{
    ModelState& s = state();
    applyModelHeader(s, ParseModelHeader(inivals, params, ""));
    s.ModelKind = kind;
    s.ModelIsDiscrete = kind != ModelKindContinuous;
    s.RungeKuttaStepSize = 0.01L;
    s.ModelChunk = BuildModelChunk(s, text);
    CreateLuaModel(s);
    if (s.LuaStatus != 0) {
        run.SkipWithError("the model did not load");
        return false;
    }
    return true;
}
