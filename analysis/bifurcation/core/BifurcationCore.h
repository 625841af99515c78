// The bifurcation diagram without a window: for each of N + 1 values of one parameter,
// the values of one variable after a transient.
#pragma once

#include <cstdint>
#include <optional>

#include "analysis/common/core/ParameterSweep.h"
#include "platform/core/Refusal.h"

struct ModelState;
class ProgressSink;

// What one sweep reads from the settings dialog.
struct BifurcationSettings {
    int parameter = 1;        // the swept parameter, 1-based (SweepParIndex)
    int variable = 1;         // the plotted state slot, 1-based (BifVarIndex)
    int points = 100;         // plotted points per column (BifPoints)
    int transient = 300;      // model steps per column before the first point (BifTransient)
    long double min = 0;      // "Min Value" as typed
    long double max = 1.4L;   // "Max Value" as typed
    bool initializeOnPrevious = false;   // each column goes on from the previous one's end
    bool rightToLeft = false;            // the sweep runs from Max to Min
    std::int32_t resolution = 1;         // N: the sweep has N + 1 columns
};

// The first reason why these settings cannot be computed for this model, or nothing:
// those of validateParameterSweep, a slot outside the variables and plot variables, a
// count below its least value, or more than MaxSweepPoints points in all.
std::optional<Refusal> validateBifurcation(const BifurcationSettings& settings, const ModelState& s);

// The column values: from Min to Max, or from Max to Min when right to left.
SweepAxis bifurcationAxis(const BifurcationSettings& settings);

// Sweeps the parameter (runParameterSweep) starting from a copy S of InitialValues. Per
// column: S starts again from InitialValues unless initializeOnPrevious; `transient`
// model steps; then `points` times one model step and the point (parameter value,
// S[variable]). A failed step ends the column (its points so far stay) and then the
// sweep. Before the first point of the columns (N div 10) * c, c = 1, 2, ..., the sink
// shows the points so far, so the diagram grows in about ten stages. Settings that
// validateBifurcation refuses throw CommandError with its message.
SweepEnd computeBifurcation(ModelState& s, const BifurcationSettings& settings, SweepSink& sink,
                            ProgressSink& progress);
