// The program's one random generator: a 32-bit linear congruential generator whose
// whole state is GeneratorSeed. Only the noise addition and the noise dialog draw from
// it, so a run's noise is fixed by the seed at its start.
#pragma once

#include <cstdint>

// The generator's state; 0 at start. The noise dialog and the run handlers that fix
// the seed write it directly.
extern std::uint32_t GeneratorSeed;

// GeneratorSeed := (GeneratorSeed * 134775813 + 1) modulo 2^32.
void advanceGenerator();

// Advances, then returns GeneratorSeed / 2^32 exactly: a value in [0, 1).
long double RandomReal();

// Advances, then returns floor(GeneratorSeed * n / 2^32): a value in 0 .. n - 1
// (0 when n is 0).
std::uint32_t RandomInteger(std::uint32_t n);

// GeneratorSeed := the milliseconds since midnight of the current UTC time,
// 0 .. 86 399 999.
void SeedFromClock();
