// The computation of the phase plot.
#include "analysis/phase/core/PhasePlotCore.h"

#include <cmath>

#include "stepping/core/ModelOrbit.h"
#include "stepping/core/ModelStep.h"

namespace {

// An orbit that moves less than this in a step has settled in that variable.
constexpr long double SettleDistance = 1e-13L;
// How far a settled axis reaches beyond the points.
constexpr long double SettledMargin = 0.1L;

// The extents of the points with both coordinates finite, as the plotted series has them.
struct Extents {
    bool any = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;

    void add(double x, double y)
    {
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        if (!any) {
            *this = {true, x, x, y, y};
            return;
        }
        minX = std::fmin(minX, x);
        maxX = std::fmax(maxX, x);
        minY = std::fmin(minY, y);
        maxY = std::fmax(maxY, y);
    }
};

AxisRange widened(double min, double max)
{
    return {static_cast<double>(min - SettledMargin), static_cast<double>(max + SettledMargin)};
}

bool settled(long double before, long double after) { return std::fabs(before - after) < SettleDistance; }

PointCountsOrRefusal countsOf(const PhasePlotSettings& settings, long double stepSize)
{
    return settings.discrete ? discretePointCounts(settings.pointsPlotted, settings.pointsNotPlotted)
                             : continuousPointCounts(settings.startTime, settings.endTime, stepSize);
}

}

std::optional<Refusal> validatePhasePlot(const PhasePlotSettings& settings, const ModelState& s)
{
    const int plotted = s.NumVariables + s.NumAuxPlotVars;
    if (plotted < 2)
        return Refusal{"The phase plot needs two variables: this model has only one."};
    for (int slot : {settings.xVariable, settings.yVariable}) {
        if (slot < 1 || slot > plotted)
            return Refusal{"Choose the variable of each axis."};
    }
    const PointCountsOrRefusal counts = countsOf(settings, s.RungeKuttaStepSize);
    if (!counts.counts)
        return counts.refusal;
    return std::nullopt;
}

PointCounts phaseCounts(const PhasePlotSettings& settings, long double stepSize)
{
    return countsOf(settings, stepSize).counts.value_or(PointCounts{});
}

SettledAxes computePhasePlot(ModelState& s, PhaseOrbit& orbit, PhaseRun run, bool settleTest, PointSink& sink)
{
    TStateVector& state = orbit.PhaseState;
    if (run == PhaseRun::Fresh) {
        state = s.InitialValues;
        s.ComputationAborted = false;
        advanceModel(s, state, orbit.PhaseTransient);
    }
    // A point, then a step, PhasePoints times; a failed step ends the orbit before its
    // point (a flag set before a continuation run: before the first).
    Extents extents;
    const int seen[] = {orbit.xVariable, orbit.yVariable};
    plotOrbit(s, state, orbit.PhasePoints, 1, seen, [&](const TStateVector& values) {
        const double x = static_cast<double>(values[orbit.xVariable]);
        const double y = static_cast<double>(values[orbit.yVariable]);
        sink.addPoint(x, y);
        extents.add(x, y);
        return true;
    });
    const TStateVector last = state;
    ModelStep(s, state);

    SettledAxes axes;
    if (run != PhaseRun::Fresh || !settleTest || s.ComputationAborted || !extents.any)
        return axes;
    if (settled(last[orbit.xVariable], state[orbit.xVariable]))
        axes.horizontal = widened(extents.minX, extents.maxX);
    if (settled(last[orbit.yVariable], state[orbit.yVariable]))
        axes.vertical = widened(extents.minY, extents.maxY);
    return axes;
}
