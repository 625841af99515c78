// Floating-point faults, detected through the sticky status flags instead of traps.
//
// Invalid operations, division by zero and overflow count as faults; underflow and
// inexact results do not. Guarded work clears the flags first and tests them after.
#pragma once

#include <cfenv>

constexpr int FpFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

inline void clearFpFaults() { std::feclearexcept(FpFaultFlags); }

// The flags that fetestexcept(FpFaultFlags) tests, the x87 status word's and the
// MXCSR's. On x86-64 they are read from the registers themselves: the C library goes
// through memory in a way that stalls the processor, and the model step tests the flags
// on every step. The memory clobber keeps the guarded work's stores before the test.
inline bool fpFaultRaised()
{
#if defined(__x86_64__)
    unsigned int sse;
    unsigned short x87;
    __asm__ volatile("stmxcsr %0" : "=m"(sse) : : "memory");
    __asm__ volatile("fnstsw %0" : "=a"(x87) : : "memory");
    return ((sse | x87) & FpFaultFlags) != 0;
#else
    return std::fetestexcept(FpFaultFlags) != 0;
#endif
}

// Throws FloatingPointError with the fault's standard text and clears the flags.
[[noreturn]] void throwFpFault();

// Throws FloatingPointError with the fault's standard text when a fault flag is set,
// and clears the flags.
inline void throwOnFpFault()
{
    if (fpFaultRaised())
        throwFpFault();
}

// Keeps the fault flags of the surrounding work across other work (the user interface
// running inside a model call) whose own flags mean nothing to it.
class FpFaultsKept {
public:
    FpFaultsKept() { std::fegetexceptflag(&m_flags, FE_ALL_EXCEPT); }
    ~FpFaultsKept() { std::fesetexceptflag(&m_flags, FE_ALL_EXCEPT); }
    FpFaultsKept(const FpFaultsKept&) = delete;
    FpFaultsKept& operator=(const FpFaultsKept&) = delete;

private:
    std::fexcept_t m_flags;
};
