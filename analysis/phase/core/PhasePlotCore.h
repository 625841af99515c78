// The phase plot without a window: one variable of the model against another along one
// orbit from the initial values, which a later run can continue.
#pragma once

#include <cstdint>
#include <optional>

#include "analysis/common/core/ModelRun.h"
#include "analysis/common/core/PointSink.h"
#include "platform/core/Refusal.h"
#include "shell/core/ModelState.h"

// What a fresh run reads from the settings dialog.
struct PhasePlotSettings {
    bool discrete = true;
    int xVariable = 1;   // state slots, 1-based
    int yVariable = 2;
    // Discrete models: the points drawn and the steps before the first.
    int pointsPlotted = 10000;
    int pointsNotPlotted = 1000;
    // Continuous models: the model times of the first and the last point.
    long double startTime = 1;
    long double endTime = 50;
};

// The first reason why these settings cannot be computed for this model, or nothing:
// fewer than two variables to plot, an axis variable that is not one of them, counts
// outside discretePointCounts's bounds, or a time window that continuousPointCounts
// refuses with the model's step size.
std::optional<Refusal> validatePhasePlot(const PhasePlotSettings& settings, const ModelState& s);

// The counts of a run, for settings that validatePhasePlot takes: for a continuous model
// Round((end - start) / h) points after Round(start / h) steps.
PointCounts phaseCounts(const PhasePlotSettings& settings, long double stepSize);

// The orbit of the last fresh run and what a continuation of it takes over.
struct PhaseOrbit {
    TStateVector PhaseState{};   // the state that gives the next point
    std::int32_t PhasePoints = 0;
    std::int32_t PhaseTransient = 0;
    int xVariable = 1;
    int yVariable = 2;
};

enum class PhaseRun {
    Fresh,          // from InitialValues, after the transient
    Continuation,   // on from PhaseState, adding PhasePoints further points
};

// An axis range that the settle test fixed.
struct AxisRange {
    double min = 0;
    double max = 0;
};

// The axes that a fresh run's settle test fixed; nothing for an axis left automatic.
struct SettledAxes {
    std::optional<AxisRange> horizontal;
    std::optional<AxisRange> vertical;
};

// Runs the orbit through ModelStep and returns what the settle test fixed.
//
// A fresh run sets PhaseState to InitialValues, clears ComputationAborted and takes up to
// PhaseTransient steps; both kinds then add up to PhasePoints points, each the axis
// variables of PhaseState followed by one step, testing ComputationAborted before each.
// Then one more step is taken, also after a failure, so a continuation starts two steps
// after the last point. Only a fresh run with settleTest that did not fail is tested: an
// axis whose variable moved less than 1e-13 in that last step is fixed to the run's
// points widened by 0.1 on each side. A failed step sets ComputationAborted and ends the
// points; those added stay.
SettledAxes computePhasePlot(ModelState& s, PhaseOrbit& orbit, PhaseRun run, bool settleTest, PointSink& sink);
