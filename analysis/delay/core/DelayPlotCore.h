// The delay plot without a window: one variable of the model against itself a fixed
// number of steps later, along one orbit from the initial values.
#pragma once

#include <cstdint>
#include <optional>

#include "analysis/common/core/ModelRun.h"
#include "analysis/common/core/PointSink.h"
#include "platform/core/Refusal.h"

struct ModelState;

// What one run reads from the settings dialog.
struct DelayPlotSettings {
    bool discrete = true;
    int variable = 1;   // the plotted state slot, 1-based
    // Discrete models: the delay in steps, the points drawn and the steps before them.
    int delaySteps = 1;
    int pointsPlotted = 10000;
    int pointsNotPlotted = 1000;
    // Continuous models: the delay as a model time, the times of the first and the last
    // point.
    long double delayTime = 1;
    long double startTime = 1;
    long double endTime = 30;
};

// The steps of a run.
struct DelayCounts {
    std::int32_t DelaySteps = 0;
    std::int32_t DelayPoints = 0;
    std::int32_t DelayTransient = 0;
};

// The counts, or why there are none.
struct DelayCountsOrRefusal {
    std::optional<DelayCounts> counts;
    Refusal refusal;
};

// The counts for these settings and the model's step size h, or why they cannot be
// computed: a variable that is not one of the model's, a negative delay or one beyond
// LargestCount steps, point counts that discretePointCounts or continuousPointCounts
// refuse. For a continuous model the delay is Round(delay time / h) steps, the points
// Round((end - start) / h) and the transient Round(start / h), halves to even.
DelayCountsOrRefusal delayCounts(const DelayPlotSettings& settings, const ModelState& s);

// Computes the plot through ModelStep: clears ComputationAborted, runs the leading state
// A from InitialValues through the transient, starts the lagging state B there, runs A
// DelaySteps further, and then adds DelayPoints points (B, A) of the variable, each
// followed by one step of A and one of B. ComputationAborted is tested before every
// step of the transient and the lead and before every point: a failed step ends the
// run, and the points added stay.
void computeDelayPlot(ModelState& s, int variable, const DelayCounts& counts, PointSink& sink);
