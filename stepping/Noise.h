// Noise added to one variable after each model step.
#pragma once

#include "shell/ModelState.h"

// The last stage of every model step. A floating-point fault in it throws
// FloatingPointError to the computation that called the step.
void AddNoise(TStateVector& state);
