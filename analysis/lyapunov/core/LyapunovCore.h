// The largest Lyapunov exponent without a window: estimated from two trajectories a
// small distance apart that are pulled back to that distance after every step, for each
// of N + 1 values of one parameter.
#pragma once

#include <cstdint>
#include <optional>

#include "analysis/common/core/ParameterSweep.h"
#include "platform/core/Refusal.h"

struct ModelState;
class ProgressSink;

// What one sweep reads from the settings dialog.
struct LyapunovSettings {
    int parameter = 1;             // the swept parameter, 1-based (SweepParIndex)
    long double min = 0;           // "Min Value" as typed
    long double max = 1.4L;        // "Max Value" as typed
    long double epsilon = 0.001L;  // the separation eps of the two trajectories
    int iterations = 100;          // n: rounds over which the exponent is averaged
    int transient = 300;           // m: model steps before measuring
    std::int32_t resolution = 1;   // N: the sweep has N + 1 columns
};

// The sweep's ends, the smaller first: a Min typed above the Max is exchanged with it.
SweepBounds lyapunovBounds(const LyapunovSettings& settings);

// The first reason why these settings cannot be computed for this model, or nothing:
// those of validateParameterSweep, eps not above 0, n below 1 or m below 0.
std::optional<Refusal> validateLyapunov(const LyapunovSettings& settings, const ModelState& s);

// The estimate at the model's current parameter values, from X = InitialValues: m model
// steps on X; then Y = X with eps added to each state variable (not the plot variables),
// and n rounds of one step on X, one on Y, the distance d of the state variables,
// sum += ln(d / eps) (or -100 when d is 0), and Y brought back to distance eps from X
// along X - Y (a factor of 1e-8 when d is 0). The result is sum / n, and per unit of time
// (divided by the step size) for a continuous model. A failed step ends the rounds after
// the one it happened in and leaves the partial sum over the full n; a floating-point
// fault in the arithmetic throws FloatingPointError.
long double largestLyapunovExponent(ModelState& s, const LyapunovSettings& settings);

// Sweeps the parameter (runParameterSweep) over the columns Min + k * step, each kept
// within [Min, Max], and adds (p, exponent) for every column begun: a column whose
// step failed is still plotted, then the sweep ends. Settings that validateLyapunov
// refuses throw CommandError with its message.
SweepEnd computeLyapunov(ModelState& s, const LyapunovSettings& settings, SweepSink& sink, ProgressSink& progress);
