// The linear congruential generator behind the noise.
#include "stepping/core/RandomGenerator.h"

#include <chrono>

std::uint32_t GeneratorSeed = 0;

namespace {
constexpr std::uint32_t Multiplier = 0x08088405;   // 134775813
constexpr long double TwoTo32 = 4294967296.0L;
constexpr std::int64_t MillisecondsPerDay = 24 * 60 * 60 * 1000;
}

void advanceGenerator()
{
    // Unsigned arithmetic wraps modulo 2^32, which is the generator's modulus.
    GeneratorSeed = GeneratorSeed * Multiplier + 1u;
}

long double RandomReal()
{
    advanceGenerator();
    // A 32-bit integer divided by a power of two is exact in long double.
    return static_cast<long double>(GeneratorSeed) / TwoTo32;
}

std::uint32_t RandomInteger(std::uint32_t n)
{
    advanceGenerator();
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(GeneratorSeed) * n) >> 32);
}

void SeedFromClock()
{
    // The system clock counts days of exactly 86 400 seconds, so the remainder of a day
    // is the UTC time of day.
    using namespace std::chrono;
    const std::int64_t sinceEpoch =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    std::int64_t ofDay = sinceEpoch % MillisecondsPerDay;
    if (ofDay < 0)
        ofDay += MillisecondsPerDay;
    GeneratorSeed = static_cast<std::uint32_t>(ofDay);
}
