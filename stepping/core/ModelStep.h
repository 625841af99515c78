// The one operation that advances a model: one discrete step (one call of the Lua
// function `model`) or one third-order Runge-Kutta step (three calls).
//
// A failed step (a Lua error, or a floating-point fault anywhere in the step) sets
// ComputationAborted, rebuilds the Lua state and leaves the caller's vector as it was.
// After the step proper, the noise addition runs on the same vector.
#pragma once

#include <optional>

#include "platform/core/Refusal.h"
#include "shell/core/ModelState.h"

// Advances slots 1 .. NumVariables + NumAuxPlotVars of values by one step of the loaded
// model (ModelKind; no model leaves them alone). Returns whether the step worked; a
// failed step also sets ComputationAborted, which it never clears.
bool ModelStep(ModelState& model, TStateVector& values);

// A step size that no continuous run can take: one that is not a finite number above 0.
std::optional<Refusal> refuseStepSize(long double stepSize);
// The same for the model in use when it is continuous. Either mark counts: the step
// follows ModelKind, while the runs' time arithmetic follows ModelIsDiscrete, which the
// editor's type buttons change before its OK makes the two agree again.
std::optional<Refusal> refuseStepSize(const ModelState& s);

// One call of `model`: the variables of input and the parameters in, the n results into
// output. False (output untouched) when the call failed. A floating-point fault throws
// FloatingPointError, which ModelStep turns into a failed step.
bool CallLuaModel(ModelState& model, const TStateVector& input, TStateVector& output);

// One Runge-Kutta step of size RungeKuttaStepSize over `model`; faults as CallLuaModel.
bool RungeKutta3Step(ModelState& model, const TStateVector& input, TStateVector& output);
