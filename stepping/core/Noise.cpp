// The noise addition that ends every model step.
#include "stepping/core/Noise.h"

#include <cmath>
#include <optional>

#include "platform/core/FpFaults.h"
#include "stepping/core/RandomGenerator.h"

std::int32_t NoiseSeed = 0;

namespace {

constexpr long double TwoPi = 6.283185307179586477L;

// Makes the compiler compute value here, before the fault flags are tested, instead of
// moving the arithmetic past the test.
long double computedNow(long double value)
{
    volatile long double held = value;
    return held;
}

// The deviate for the given uniform draws, or nothing for an unknown distribution.
std::optional<long double> deviate(int distribution, long double u1, long double u2, long double sigma)
{
    switch (distribution) {
    case NoiseNormal: {
        // The cosine branch of the Box-Muller transform.
        const long double a = sqrtl(logl(u1) * -2.0L) * sigma;
        const long double c = cosl(TwoPi * u2);
        return computedNow(a * c);
    }
    case NoiseUniform:
        // Uniform on +-sqrt(3) sigma, whose standard deviation is sigma.
        return computedNow(sqrtl(12.0L) * (u1 - 0.5L) * sigma);
    default:
        return std::nullopt;
    }
}

}

void AddNoise(ModelState& s, TStateVector& x)
{
    if (!s.NoiseEnabled || !(s.NoiseStdDev > 0))
        return;

    // Testing is much cheaper than clearing, and the flags are nearly always clear.
    if (fpFaultRaised())
        clearFpFaults();
    // Drawn on every step, candidate or not.
    const long double u0 = RandomReal();
    if (s.NoiseCounter == 0 && !(s.NoiseProbability < u0)) {
        long double u1 = RandomReal();
        const long double u2 = RandomReal();
        if (u1 == 0)
            u1 += 0.01L;   // ln(0) would be -infinity
        const std::optional<long double> d = deviate(s.NoiseDistribution, u1, u2, s.NoiseStdDev);
        throwOnFpFault();
        if (d && s.NoiseVariable >= 1 && s.NoiseVariable <= MaxSlots) {
            const long double disturbed = computedNow(x[s.NoiseVariable] + *d);
            throwOnFpFault();
            x[s.NoiseVariable] = disturbed;
        }
    }
    // The interval is at least 1 once the dialog has stored it; an unset one counts as 1.
    s.NoiseCounter = s.NoiseInterval > 1 ? (s.NoiseCounter + 1) % s.NoiseInterval : 0;
}

void reseedWithNoiseSeed() { GeneratorSeed = static_cast<std::uint32_t>(NoiseSeed); }

void reseedIfFixed(const ModelState& s)
{
    if (s.FixRandomSeed)
        reseedWithNoiseSeed();
}
