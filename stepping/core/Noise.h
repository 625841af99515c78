// Noise added to one variable after each model step, and the seed that runs restart
// the generator from.
#pragma once

#include <cstdint>

#include "shell/core/ModelState.h"

// The seed that the noise dialog's OK stores (typed or drawn); 0 at start.
extern std::int32_t NoiseSeed;

// The last stage of every model step: on every NoiseInterval-th step, and then with
// probability NoiseProbability, adds a normal or uniform deviate of standard deviation
// NoiseStdDev to slot NoiseVariable of x. Does nothing while noise is off or
// NoiseStdDev is not positive. A floating-point fault (an overflow near the largest
// long double) throws FloatingPointError to the computation that called the step,
// before the slot or the counter changes.
void AddNoise(ModelState& s, TStateVector& x);

// GeneratorSeed := NoiseSeed (its 32 bits). NoiseCounter keeps its value.
void reseedWithNoiseSeed();

// The start of every run handler that honours "Fix Random Seed For Each Run": when it
// is checked, the generator restarts from NoiseSeed.
void reseedIfFixed(const ModelState& s);
