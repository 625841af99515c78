// The computation of the time series.
#include "analysis/timeseries/TimeSeriesCore.h"

#include <cmath>
#include <limits>

#include "shell/ModelState.h"
#include "stepping/ModelStep.h"

namespace {

// Turns the settings of a time series into step counts and axis bounds, then steps the model and
// passes the points to a sink. timeSeriesWindow must succeed first, because
// ComputeTimeSeriesPoints uses its counts unchecked. Both have a discrete branch, where the
// settings count model steps, and a continuous one, where times are divided by the step size. The
// steps change a local copy of the initial values, while ComputationAborted in the shared model
// state ends the run.
constexpr std::int64_t LargestCount = std::numeric_limits<std::int32_t>::max();

// Round to the nearest integer, halves to the even one; nothing outside 0 .. 2^31 - 1.
std::optional<std::int64_t> countOf(long double value)
{
    // Infinities and NaN must go before the conversion to an integer. Slightly negative values
    // pass because they round to zero: -0.3 gives 0, while -0.6 is refused.
    if (!std::isfinite(value) || value < -0.5L || value > static_cast<long double>(LargestCount))
        return std::nullopt;
    const long double rounded = std::nearbyint(value);
    if (rounded < 0 || rounded > static_cast<long double>(LargestCount))
        return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

// Steps the model `count` times; false as soon as a step fails.
bool advance(TStateVector& values, std::int64_t count)
{
    ModelState& s = state();
    for (std::int64_t i = 0; i < count; ++i) {
        // Testing ahead of each step means that a run already aborted makes no step at all; the
        // final return covers a failure in the last one.
        if (s.ComputationAborted)
            return false;
        ModelStep(s.ModelKind, values);
    }
    return !s.ComputationAborted;
}

}

std::optional<TimeSeriesWindow> timeSeriesWindow(const TimeSeriesSettings& settings, long double stepSize)
{
    if (settings.variable < 1 || settings.variable > MaxSlots)
        return std::nullopt;
    TimeSeriesWindow window;
    if (settings.discrete) {
        const std::int64_t k = settings.timeStep;
        const std::int64_t n = settings.pointsPlotted;
        const std::int64_t s = settings.pointsNotPlotted;
        // The product is formed in 64 bits, so it can exceed the 32-bit limit and still be
        // compared with it.
        if (k < 1 || n < 1 || s < 0 || k * (s + n) > LargestCount)
            return std::nullopt;
        window.plotted = static_cast<std::int32_t>(n);
        window.transient = static_cast<std::int32_t>(s);
        // With k = 2, s = 10 and n = 50 the axis runs from 20 to 120.
        window.start = static_cast<long double>(k * s);
        window.end = static_cast<long double>(k * (s + n));
        return window;
    }
    // The negated comparison refuses a NaN step size too, since NaN > 0 is false.
    if (!(stepSize > 0) || !std::isfinite(stepSize))
        return std::nullopt;
    const std::optional<std::int64_t> n = countOf((settings.endTime - settings.startTime) / stepSize);
    const std::optional<std::int64_t> s = countOf(settings.startTime / stepSize);
    // An end time at or before the start, or at most half a step after it, gives n below 1.
    // Refusing it also keeps the division by n in ComputeTimeSeriesPoints away from zero.
    if (!n || !s || *n < 1 || *s + *n > LargestCount)
        return std::nullopt;
    window.plotted = static_cast<std::int32_t>(*n);
    window.transient = static_cast<std::int32_t>(*s);
    window.start = settings.startTime;
    window.end = settings.endTime;
    return window;
}

void ComputeTimeSeriesPoints(const TimeSeriesSettings& settings, const TimeSeriesWindow& window,
                             TimeSeriesSink& sink)
{
    ModelState& s = state();
    TStateVector values = s.InitialValues;
    s.ComputationAborted = false;
    const int slot = settings.variable;
    const std::int64_t n = window.plotted;
    const std::int64_t transient = window.transient;

    if (settings.discrete) {
        const std::int64_t k = settings.timeStep;
        advance(values, transient * k);
        // Both ends are included, so n intervals give n + 1 points: k = 2, transient = 10 and n =
        // 50 plot 51 points at times 20, 22 and so on to 120.
        for (std::int64_t g = transient; g <= transient + n; ++g) {
            if (s.ComputationAborted)
                return;
            sink.addPoint(static_cast<double>(k * g), static_cast<double>(values[slot]));
            advance(values, k);
        }
        return;
    }
    advance(values, transient);
    const long double span = window.end - window.start;
    for (std::int64_t g = 0; g <= n; ++g) {
        if (s.ComputationAborted)
            return;
        // Each time is derived from g, not added up step by step, so rounding errors do not
        // accumulate. From 10 to 20 with n = 20, g = 1 gives 10.5.
        const long double time = static_cast<long double>(g) * span / static_cast<long double>(n) + window.start;
        sink.addPoint(static_cast<double>(time), static_cast<double>(values[slot]));
        ModelStep(s.ModelKind, values);
    }
}
