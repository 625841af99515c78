// The model step: one call of `model` (discrete) or one third-order Runge-Kutta step
// over it (continuous), with the recovery from failed steps.
#include "stepping/ModelStep.h"

#include <algorithm>   // std::max, std::fill_n
#include <cmath>

extern "C" {
#include <lua.h>
}

#include "platform/ErrorBox.h"
#include "platform/Errors.h"
#include "platform/FpFaults.h"
#include "shell/model/LuaModel.h"
#include "stepping/Noise.h"

namespace {

// The texts of a failed model call, by lua_pcall status; status 1 shows none.
const OneBased<const char*, 6> StepErrorTexts = {{
    nullptr,
    "Error in variable/function name",
    "Error in syntax",
    "Error in memory",
    "Generic error",
    "Error ",
}};

// The arrays below hold slot i at index i - 1, like TStateVector::data().

// Pushes the nearest double. A finite value beyond the double range overflows in the
// conversion and ends the call before `model` runs (comparing the values is far cheaper
// than testing the flags).
inline void pushNumber(lua_State* L, long double value)
{
    const double converted = static_cast<double>(value);
    if (std::isinf(converted) && !std::isinf(value))
        throw FloatingPointError("Floating point overflow");
    lua_pushnumber(L, converted);
}

// One call of `model`: input's variables and the parameters in, the n results into
// output (which may be input: it is written last). A Lua error shows its text, sets
// ComputationAborted, rebuilds the Lua state and returns false with output untouched.
// A floating-point fault in the pushes or in the call throws FloatingPointError.
bool callModel(ModelState& s, const long double* input, long double* output)
{
    const int nV = s.NumVariables;
    const int nP = s.NumParameters;
    const int n = nV + s.NumAuxPlotVars;
    lua_State* L = s.LuaState;

    // No state (it could not be created) or no stack room counts as a memory error. The
    // room covers the pushes (function and arguments) and the n results; Lua always
    // offers LUA_MINSTACK slots, so only larger models need to ask.
    int status = LUA_ERRMEM;
    if (L)
        lua_settop(L, 0);
    const int room = std::max(1 + nV + nP, n);
    if (L && (room <= LUA_MINSTACK || lua_checkstack(L, room))) {
        lua_getfield(L, LUA_GLOBALSINDEX, "model");
        for (int i = 0; i < nV; ++i)
            pushNumber(L, input[i]);
        for (int j = 1; j <= nP; ++j)
            pushNumber(L, s.ParameterValues[j]);
        status = lua_pcall(L, nV + nP, n, 0);
        // A fault inside the call fails the step silently, whatever its status.
        throwOnFpFault();
    }
    s.LuaStatus = status;

    if (status != 0) {
        if (status >= 2 && status <= 6)
            showErrorBox(StepErrorTexts[status]);
        s.ComputationAborted = true;
        CreateLuaModel(s);
        // Flags raised while the box was up or the state was rebuilt are not the model's.
        clearFpFaults();
        return false;
    }
    // Results that are neither numbers nor numeric strings read as 0.
    for (int i = 0; i < n; ++i)
        output[i] = lua_tonumber(L, i - n);
    return true;
}

// A model call inside a Runge-Kutta stage: a failed call leaves zeros, so the later
// stages compute with defined values (the step is discarded anyway).
bool evaluateStage(ModelState& s, const long double* input, long double* derivative, int n)
{
    if (callModel(s, input, derivative))
        return true;
    std::fill_n(derivative, n, 0.0L);
    return false;
}

// Every stage vector has its slots 1..n written before a model call reads its first nV
// slots; the compiler cannot see that nV <= n and would warn.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// One step of Kutta's third-order method of size RungeKuttaStepSize, in extended
// precision. All three evaluations are made even when one fails; the result is written
// only when all succeeded (output may be x). A floating-point fault in any stage throws
// FloatingPointError and abandons the rest of the step.
bool rungeKutta(ModelState& s, const long double* x, long double* output)
{
    const int n = s.NumVariables + s.NumAuxPlotVars;
    const long double h = s.RungeKuttaStepSize;
    long double k1[MaxSlots], y1[MaxSlots], k2[MaxSlots], y2[MaxSlots], k3[MaxSlots], result[MaxSlots];

    bool ok = evaluateStage(s, x, k1, n);
    for (int i = 0; i < n; ++i)
        y1[i] = ((h * k1[i]) / 2) + x[i];
    throwOnFpFault();

    ok = evaluateStage(s, y1, k2, n) && ok;
    for (int i = 0; i < n; ++i)
        y2[i] = (x[i] - h * k1[i]) + (2 * h) * k2[i];
    throwOnFpFault();

    ok = evaluateStage(s, y2, k3, n) && ok;
    for (int i = 0; i < n; ++i)
        result[i] = x[i] + (h * ((4 * k2[i] + k1[i]) + k3[i])) / 6;
    throwOnFpFault();

    if (ok)
        for (int i = 0; i < n; ++i)
            output[i] = result[i];
    return ok;
}

#pragma GCC diagnostic pop

}

bool CallLuaModel(ModelState& model, const TStateVector& input, TStateVector& output)
{
    return callModel(model, input.data(), output.data());
}

bool RungeKutta3Step(ModelState& model, const TStateVector& input, TStateVector& output)
{
    return rungeKutta(model, input.data(), output.data());
}

bool ModelStep(ModelState& s, TStateVector& values)
{
    bool worked = true;
    try {
        // Testing is much cheaper than clearing, and the flags are nearly always clear.
        if (fpFaultRaised())
            clearFpFaults();
        // Both steps write the caller's slots 1..n only once they have succeeded, so
        // the vector needs no scratch copy of its own.
        if (s.ModelKind == ModelKindDiscrete)
            worked = callModel(s, values.data(), values.data());
        else if (s.ModelKind == ModelKindContinuous)
            worked = rungeKutta(s, values.data(), values.data());
    } catch (...) {
        // A fault anywhere in the step: no message, the caller's values stay.
        s.ComputationAborted = true;
        CreateLuaModel(s);
        worked = false;
    }
    AddNoise(s, values);
    return worked;
}
