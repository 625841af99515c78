// The computation of the largest Lyapunov exponent.
#include "analysis/lyapunov/core/LyapunovCore.h"

#include <cmath>

#include "analysis/common/core/ModelRun.h"
#include "platform/core/Errors.h"
#include "platform/core/FpFaults.h"
#include "shell/core/ModelState.h"
#include "stepping/core/ModelOrbit.h"
#include "stepping/core/ModelStep.h"

namespace {

// What a round adds when the two trajectories coincide, and the factor that keeps them
// together then.
constexpr long double CoincidentTerm = -100;
constexpr long double CoincidentScale = 1e-8L;

// The arithmetic between the model steps raises no exceptions: its faults (a trajectory
// that reached an infinity, a separation that overflows) end the command like a fault
// anywhere else. Each such fault leaves a value that is not finite, so the flags (which
// cost far more to test) are read only then; the steps clear stale flags themselves, so
// what they hold then is ours.
void throwOnOwnFault(long double value)
{
    if (!std::isfinite(value) && fpFaultRaised())
        throwOnFpFault();
}

}

SweepBounds lyapunovBounds(const LyapunovSettings& settings) { return sortedBounds(settings.min, settings.max); }

std::optional<Refusal> validateLyapunov(const LyapunovSettings& settings, const ModelState& s)
{
    if (std::optional<Refusal> refusal =
            validateParameterSweep(s, settings.parameter, settings.min, settings.max, settings.resolution))
        return refusal;
    if (!(settings.epsilon > 0))
        return Refusal{"The size of the perturbation must be greater than 0."};
    if (settings.iterations < 1 || settings.transient < 0)
        return Refusal{"Average over at least 1 iteration, after 0 or more initial iterations."};
    return std::nullopt;
}

long double largestLyapunovExponent(ModelState& s, const LyapunovSettings& settings)
{
    const int variables = s.NumVariables;
    const long double eps = settings.epsilon;

    TStateVector x = s.InitialValues;
    advanceModel(s, x, settings.transient);

    TStateVector y = x;
    for (int i = 1; i <= variables; ++i)
        y[i] += eps;

    long double sum = 0;
    for (int round = 0; round < settings.iterations && !s.ComputationAborted; ++round) {
        // Both steps are taken even when the first fails: the round then measures the
        // vectors as they stand (a failed step leaves its vector as it was).
        ModelStep(s, x);
        ModelStep(s, y);
        long double squares = 0;
        for (int i = 1; i <= variables; ++i) {
            const long double difference = x[i] - y[i];
            squares += difference * difference;
        }
        const long double d = std::sqrt(squares);
        sum += d > 0 ? std::log(d / eps) : CoincidentTerm;
        const long double scale = d != 0 ? eps / d : CoincidentScale;
        for (int i = 1; i <= variables; ++i)
            y[i] = x[i] + (y[i] - x[i]) * scale;
        // A fault in d or in a renormalised slot shows in the sum or the scale.
        throwOnOwnFault(sum);
        throwOnOwnFault(scale);
    }

    long double exponent = sum / settings.iterations;
    if (!s.ModelIsDiscrete)
        exponent /= s.RungeKuttaStepSize;
    throwOnOwnFault(exponent);
    return exponent;
}

SweepEnd computeLyapunov(ModelState& s, const LyapunovSettings& settings, SweepSink& sink, ProgressSink& progress)
{
    if (const std::optional<Refusal> refusal = validateLyapunov(settings, s))
        throw CommandError(refusal->message);
    const SweepBounds bounds = lyapunovBounds(settings);
    const SweepAxis axis(bounds.min, bounds.max, settings.resolution, true);
    return runParameterSweep(s, settings.parameter, axis, progress, [&](std::int32_t, long double value) {
        const double exponent = static_cast<double>(largestLyapunovExponent(s, settings));
        throwOnOwnFault(exponent);   // an exponent beyond the double range
        sink.addPoint(static_cast<double>(value), exponent);
    });
}
