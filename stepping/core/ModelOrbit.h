// Runs of model steps: the model advanced n steps in a row, as every analysis does it.
#pragma once

#include <cstdint>

#include "shell/core/ModelState.h"

// Up to `count` model steps on values (none for a count below 1), each made only while
// ComputationAborted is clear: the first step that fails ends the run, and a flag that
// is already set makes no step at all. Adds the steps made (a failed one included) to
// *stepsMade when given. Returns whether the flag is clear at the end.
bool advanceModel(ModelState& s, TStateVector& values, std::int64_t count, std::int64_t* stepsMade = nullptr);
