// The model step: one call of `model` (discrete) or one third-order Runge-Kutta step
// over it (continuous), with the recovery from failed steps.
#include "stepping/core/ModelStep.h"

#include <algorithm>   // std::max, std::fill_n
#include <cmath>

extern "C" {
#include <lua.h>
}

#include "platform/core/ErrorBox.h"
#include "platform/core/Errors.h"
#include "platform/core/FpFaults.h"
#include "shell/core/LongCallWatcher.h"
#include "shell/core/LuaModel.h"
#include "stepping/core/Noise.h"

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

// The nearest double. A finite value beyond the double range overflows in the conversion
// and ends the step before `model` runs (comparing the values is far cheaper than
// testing the flags).
inline double toModelNumber(long double value)
{
    const double converted = static_cast<double>(value);
    if (std::isinf(converted) && !std::isinf(value))
        throw FloatingPointError("Floating point overflow");
    return converted;
}

// The parameters as `model` receives them, converted once per step.
struct Parameters {
    int count;
    double values[MaxSlots];

    explicit Parameters(const ModelState& s) : count(s.NumParameters)
    {
        for (int j = 0; j < count; ++j)
            values[j] = toModelNumber(s.ParameterValues[j + 1]);
    }
};

// One call of `model` with input's variables and the parameters. On success the n
// results are left on the Lua stack for readResults; the caller tests the fault flags
// before it trusts them. A Lua error shows its text (none when a floating-point fault
// came with it: that throws FloatingPointError), sets ComputationAborted, rebuilds the
// Lua state and returns false.
bool callModel(ModelState& s, const long double* input, const Parameters& parameters)
{
    const int nV = s.NumVariables;
    const int nP = parameters.count;
    const int n = nV + s.NumAuxPlotVars;
    lua_State* L = s.LuaState;

    // No state (it could not be created) or no stack room counts as a memory error. The
    // room covers the pushes (function and arguments) and the n results; the state
    // reserves enough for any model, so this never has to grow the stack.
    int status = LUA_ERRMEM;
    bool stopped = false;
    if (L)
        lua_settop(L, 0);
    const int room = std::max(1 + nV + nP, n);
    if (L && (room <= LUA_MINSTACK || lua_checkstack(L, room))) {
        pushModelFunction(L);
        for (int i = 0; i < nV; ++i)
            lua_pushnumber(L, toModelNumber(input[i]));
        for (int j = 0; j < nP; ++j)
            lua_pushnumber(L, parameters.values[j]);
        beginWatchedCall(L);
        status = lua_pcall(L, nV + nP, n, 0);
        stopped = endWatchedCall(L);
    }
    s.LuaStatus = status;
    if (status == 0)
        return true;

    // A fault inside the call fails the step silently, whatever its status.
    throwOnFpFault();
    if (stopped)
        showErrorBox(StoppedCallText);
    else if (status >= 2 && status <= 6)
        showErrorBox(StepErrorTexts[status]);
    s.ComputationAborted = true;
    CreateLuaModel(s);
    // Flags raised while the box was up or the state was rebuilt are not the model's.
    clearFpFaults();
    return false;
}

// The n results of the last successful call. Results that are neither numbers nor
// numeric strings read as 0.
template <typename Real>
void readResults(lua_State* L, Real* output, int n)
{
    for (int i = 0; i < n; ++i)
        output[i] = lua_tonumber(L, i - n);
}

// One call of `model` whose results go into output (which may be input) once the call
// and the flags have been found clean, so a failed call leaves it as it was.
bool callInto(ModelState& s, const long double* input, long double* output)
{
    const Parameters parameters(s);
    if (!callModel(s, input, parameters))
        return false;
    throwOnFpFault();
    readResults(s.LuaState, output, s.NumVariables + s.NumAuxPlotVars);
    return true;
}

// A model call inside a Runge-Kutta stage: a failed call leaves zeros, so the later
// stages compute with defined values (the step is discarded anyway). The derivatives are
// the model's doubles as they stand; the stage formulas widen them exactly, and the
// processor need not pass 80-bit values from store to load.
bool evaluateStage(ModelState& s, const long double* input, const Parameters& parameters, double* derivative, int n)
{
    if (callModel(s, input, parameters)) {
        readResults(s.LuaState, derivative, n);
        return true;
    }
    std::fill_n(derivative, n, 0.0);
    return false;
}

// Every stage vector has its slots 1..n written before a model call reads its first nV
// slots; the compiler cannot see that nV <= n and would warn.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// One step of Kutta's third-order method of size RungeKuttaStepSize, in extended
// precision. All three evaluations are made even when one fails; the result is written
// only when all succeeded (output may be x). A floating-point fault in a stage's call or
// arithmetic throws FloatingPointError before the next call and abandons the rest of
// the step: the flags are tested once per stage, after its arithmetic.
bool rungeKutta(ModelState& s, const long double* x, long double* output)
{
    const int n = s.NumVariables + s.NumAuxPlotVars;
    const long double h = s.RungeKuttaStepSize;
    const Parameters parameters(s);
    double k1[MaxSlots], k2[MaxSlots], k3[MaxSlots];
    long double y1[MaxSlots], y2[MaxSlots], result[MaxSlots];

    // The derivatives are widened first: every operation below is in long double.
    bool ok = evaluateStage(s, x, parameters, k1, n);
    for (int i = 0; i < n; ++i) {
        const long double d1 = k1[i];
        y1[i] = ((h * d1) / 2) + x[i];
    }
    throwOnFpFault();

    ok = evaluateStage(s, y1, parameters, k2, n) && ok;
    for (int i = 0; i < n; ++i) {
        const long double d1 = k1[i], d2 = k2[i];
        y2[i] = (x[i] - h * d1) + (2 * h) * d2;
    }
    throwOnFpFault();

    ok = evaluateStage(s, y2, parameters, k3, n) && ok;
    for (int i = 0; i < n; ++i) {
        const long double d1 = k1[i], d2 = k2[i], d3 = k3[i];
        result[i] = x[i] + (h * ((4 * d2 + d1) + d3)) / 6;
    }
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
    return callInto(model, input.data(), output.data());
}

bool RungeKutta3Step(ModelState& model, const TStateVector& input, TStateVector& output)
{
    return rungeKutta(model, input.data(), output.data());
}

std::optional<Refusal> refuseStepSize(long double stepSize)
{
    if (!(stepSize > 0) || !std::isfinite(stepSize))
        return Refusal{"The step size of a continuous model must be greater than 0."};
    return std::nullopt;
}

std::optional<Refusal> refuseStepSize(const ModelState& s)
{
    const bool continuous = s.ModelKind == ModelKindContinuous || !s.ModelIsDiscrete;
    return continuous ? refuseStepSize(s.RungeKuttaStepSize) : std::nullopt;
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
            worked = callInto(s, values.data(), values.data());
        else if (s.ModelKind == ModelKindContinuous)
            worked = rungeKutta(s, values.data(), values.data());
    } catch (...) {
        // A fault anywhere in the step: no message, the caller's values stay.
        s.ComputationAborted = true;
        CreateLuaModel(s);
        worked = false;
    }
    // The noise addition does nothing while noise is off; a quiet step need not call it.
    if (s.NoiseEnabled)
        AddNoise(s, values);
    return worked;
}
