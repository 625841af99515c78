/*
 * Turns the sticky floating-point flags into one exception, clearing them before it throws; with
 * several set, division by zero outranks invalid, and invalid outranks overflow.
 */
#include "platform/FpFaults.h"

#include "platform/Errors.h"

void throwOnFpFault()
{
    const int raised = std::fetestexcept(FpFaultFlags);
    if (raised == 0)
        return;
    clearFpFaults();
    if (raised & FE_DIVBYZERO)
        throw FloatingPointError("Floating point division by zero");
    if (raised & FE_INVALID)
        throw FloatingPointError("Invalid floating point operation");
    throw FloatingPointError("Floating point overflow");
}
