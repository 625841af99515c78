// Turning raised fault flags into the errors that carry their standard texts.
#include "platform/core/FpFaults.h"

#include "platform/core/Errors.h"

void throwFpFault()
{
    const int raised = std::fetestexcept(FpFaultFlags);
    clearFpFaults();
    if (raised & FE_DIVBYZERO)
        throw FloatingPointError("Floating point division by zero");
    if (raised & FE_INVALID)
        throw FloatingPointError("Invalid floating point operation");
    throw FloatingPointError("Floating point overflow");
}
