// The floating-point faults: which flags are faults, and the text of each.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "platform/core/Errors.h"
#include "platform/core/FpFaults.h"

namespace {

// Raises floating-point faults through volatile operands, so the arithmetic happens at run time
// and sets the flags, and checks the text of the error that follows.
volatile long double zero = 0;
volatile long double huge = std::numeric_limits<long double>::max();
volatile long double tiny = std::numeric_limits<long double>::min();

void expectFault(void (*work)(), const char* text)
{
    // The flags are sticky: one left from before would reach the throw along with the one that
    // work raises.
    clearFpFaults();
    work();
    try {
        throwOnFpFault();
        FAIL() << "no fault for " << text;
    } catch (const FloatingPointError& error) {
        EXPECT_STREQ(error.what(), text);
    }
    EXPECT_FALSE(fpFaultRaised()) << "the flags are cleared after the throw";
}

}

TEST(FpFaults, EachFaultHasItsStandardText)
{
    expectFault([] { volatile long double r = 1 / zero; (void)r; }, "Floating point division by zero");
    expectFault([] { volatile long double r = zero / zero; (void)r; }, "Invalid floating point operation");
    expectFault([] { volatile long double r = huge * 2; (void)r; }, "Floating point overflow");
}

TEST(FpFaults, UnderflowAndInexactAreNoFaults)
{
    clearFpFaults();
    // The square of the smallest normal value lies below the smallest subnormal, so it raises
    // underflow.
    volatile long double r = tiny * tiny;
    volatile long double third = 1.0L / 3;
    (void)r;
    (void)third;
    EXPECT_FALSE(fpFaultRaised());
    EXPECT_NO_THROW(throwOnFpFault());
}
