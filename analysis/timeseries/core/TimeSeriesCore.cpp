// The computation of the time series.
#include "analysis/timeseries/core/TimeSeriesCore.h"

#include <cmath>
#include <string>

#include "analysis/common/core/ModelRun.h"
#include "shell/core/ModelState.h"
#include "stepping/core/ModelOrbit.h"
#include "stepping/core/ModelStep.h"

namespace {

// Turns the settings of a time series into a time axis, or a reason for refusing it, and then
// steps the model along that axis. Validation and timeSeriesWindow both go through axisOf, so they
// share its limits and rounding. computeTimeSeriesPoints checks nothing again: it relies on a
// window with N of at least 1 and on a valid slot.
constexpr const char* TooManySteps = "The run needs more than 2147483647 model steps: plot fewer points.";
constexpr const char* ChooseTheVariable = "Choose the variable to plot.";

// The time axis, or why there is none.
struct AxisOrRefusal {
    // When this is set the refusal is empty and means nothing, so callers look at the window
    // first.
    std::optional<TimeSeriesWindow> window;
    Refusal refusal;
};

AxisOrRefusal refused(std::string message) { return {std::nullopt, Refusal{std::move(message)}}; }

AxisOrRefusal tooManyPoints(long double points) { return {std::nullopt, tooManyPointsRefusal(points)}; }

AxisOrRefusal discreteAxis(const TimeSeriesSettings& settings)
{
    // Widened to 64 bits before multiplying, so that k * (s + n) is compared with the limit before
    // it can overflow an int.
    const std::int64_t k = settings.timeStep;
    const std::int64_t n = settings.pointsPlotted;
    const std::int64_t s = settings.pointsNotPlotted;
    if (k < 1 || n < 1 || s < 0)
        return refused("Every count of the time series must be positive.");
    // N counts intervals, so the points are one more: N = 100 draws 101.
    if (n + 1 > MaxPlotPoints)
        return tooManyPoints(static_cast<long double>(n + 1));
    // As k is at least 1, this also bounds n and s themselves, and the narrowing casts below lose
    // nothing.
    if (k * (s + n) > LargestCount)
        return refused(TooManySteps);
    TimeSeriesWindow window;
    window.plotted = static_cast<std::int32_t>(n);
    window.transient = static_cast<std::int32_t>(s);
    // With k = 2, S = 100 and N = 50 the axis runs from 200 to 300, in model steps.
    window.start = static_cast<long double>(k * s);
    window.end = static_cast<long double>(k * (s + n));
    return {window, {}};
}

AxisOrRefusal continuousAxis(const TimeSeriesSettings& settings, long double stepSize)
{
    if (std::optional<Refusal> refusal = refuseTimeWindow(settings.startTime, settings.endTime, stepSize))
        return {std::nullopt, *refusal};
    // From 100 to 200 with h = 0.01, both n and s come to 10000.
    const long double intervals = (settings.endTime - settings.startTime) / stepSize;
    const std::optional<std::int64_t> n = roundedCount(intervals);
    const std::optional<std::int64_t> s = roundedCount(settings.startTime / stepSize);
    // A window of 0.004 with h = 0.01 rounds to 0 intervals. It must be refused, because the point
    // times are divided by N.
    if (n && *n < 1)
        return refused("The time window is shorter than one step.");
    // Without a count from roundedCount, the message takes its number from the unrounded quotient.
    if (!n || *n + 1 > MaxPlotPoints)
        return tooManyPoints(n ? static_cast<long double>(*n + 1) : std::nearbyint(intervals) + 1);
    if (!s || *s + *n > LargestCount)
        return refused(TooManySteps);
    TimeSeriesWindow window;
    window.plotted = static_cast<std::int32_t>(*n);
    window.transient = static_cast<std::int32_t>(*s);
    window.start = settings.startTime;
    window.end = settings.endTime;
    return {window, {}};
}

AxisOrRefusal axisOf(const TimeSeriesSettings& settings, long double stepSize)
{
    // The slot later indexes the state vector, whose variables count from 1.
    if (settings.variable < 1 || settings.variable > MaxSlots)
        return refused(ChooseTheVariable);
    return settings.discrete ? discreteAxis(settings) : continuousAxis(settings, stepSize);
}

}

std::optional<Refusal> validateTimeSeries(const TimeSeriesSettings& settings, long double stepSize,
                                          int plottedSlots, TimeSeriesStart start)
{
    // The empty Refusal is the silent one. This test comes first, so such a window gets no message
    // even when the variable is wrong too; Recompute skips it.
    if (start == TimeSeriesStart::SettingsOk && !settings.discrete
        && !timeWindowAccepted(settings.startTime, settings.endTime, stepSize))
        return Refusal{};
    // If the model now plots 2 slots, a remembered variable 3 stops here; one below 1 is left to
    // axisOf.
    if (settings.variable > plottedSlots)
        return Refusal{ChooseTheVariable};
    AxisOrRefusal axis = axisOf(settings, stepSize);
    if (axis.window)
        return std::nullopt;
    return axis.refusal;
}

std::optional<TimeSeriesWindow> timeSeriesWindow(const TimeSeriesSettings& settings, long double stepSize)
{
    return axisOf(settings, stepSize).window;
}

void computeTimeSeriesPoints(ModelState& s, const TimeSeriesSettings& settings, const TimeSeriesWindow& window,
                             TimeSeriesSink& sink)
{
    // Stepping works on a copy, so InitialValues stay as they are and a new run starts from the
    // same state.
    TStateVector values = s.InitialValues;
    s.ComputationAborted = false;
    const int slot = settings.variable;
    const std::int64_t n = window.plotted;
    const std::int64_t transient = window.transient;

    if (settings.discrete) {
        // A point every k steps, n + 1 of them from the transient's end on, and then the
        // k steps after the last one; a failed step ends the series before its point.
        const std::int64_t k = settings.timeStep;
        advanceModel(s, values, transient * k);
        // Counting starts at S, not 0, so times continue from the transient: k = 2 and S = 100
        // give 200, 202, 204.
        std::int64_t g = transient;
        const int seen[] = {slot};
        plotOrbit(s, values, n + 1, k, seen, [&](const TStateVector& state) {
            sink.addPoint(static_cast<double>(k * g++), static_cast<double>(state[slot]));
            return true;
        });
        return;
    }
    advanceModel(s, values, transient);
    const long double span = window.end - window.start;
    for (std::int64_t g = 0; g <= n; ++g) {
        // Tested before the point is added: a failure in the transient yields no points, and one
        // in the step after point g keeps g but drops g + 1.
        if (s.ComputationAborted)
            return;
        // Times are spread evenly over the window rather than summed from h, so rounding errors do
        // not build up. From 100 to 200 with N = 10000, g = 50 lies at 100.5.
        const long double time = static_cast<long double>(g) * span / static_cast<long double>(n) + window.start;
        sink.addPoint(static_cast<double>(time), static_cast<double>(values[slot]));
        ModelStep(s, values);
    }
}
