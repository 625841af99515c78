// Floating-point faults, detected through the sticky status flags instead of traps.
//
// Invalid operations, division by zero and overflow count as faults; underflow and
// inexact results do not. Guarded work clears the flags first and tests them after.
#pragma once

#include <cfenv>

constexpr int FpFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

inline void clearFpFaults() { std::feclearexcept(FpFaultFlags); }
inline bool fpFaultRaised() { return std::fetestexcept(FpFaultFlags) != 0; }

// Throws FloatingPointError with the fault's standard text when a fault flag is set,
// and clears the flags.
void throwOnFpFault();
