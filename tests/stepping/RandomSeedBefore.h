// For generator tests: the seed that a chosen draw comes from.
#pragma once

#include <cstdint>

// The seed whose advance gives target: the inverse of the advance, through the
// multiplier's inverse modulo 2^32 (each step of Newton's iteration doubles the
// correct bits).
inline std::uint32_t seedBefore(std::uint32_t target)
{
    const std::uint32_t multiplier = 134775813u;
    std::uint32_t inverse = multiplier;
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - multiplier * inverse;
    return (target - 1u) * inverse;
}
