// One run of the phase plot between its windows and its core: what the run reads from
// the settings dialog (and, in cycle-finding mode, from the basins dialog), its checks,
// and the computation into the plot window's current series.
#pragma once

#include <optional>

#include "analysis/phase/core/PhasePlotCore.h"
#include "analysis/phase/VaryingParameterGroup.h"
#include "platform/ManualScalingGroup.h"
#include "platform/core/Refusal.h"

class Tform2dsettings;

struct PhaseRunSettings {
    PhaseRun kind = PhaseRun::Fresh;
    int sliderSteps = 100;                  // "# steps in slidebar"
    bool cycleFinding = false;              // the parameters dialog holds the cycle-finding code
    // Read for a fresh run only.
    PhasePlotSettings settings;
    std::optional<ScalingChoice> scaling;   // nothing: the bounds are not numbers
    bool points = false;                    // "Plot Squares"
    bool lines = false;                     // "Connect Points"
};

// Reads a run of this kind. A continuation reads "# steps in slidebar" only. A text that
// is not a number throws ConversionError.
PhaseRunSettings readPhaseRun(const Tform2dsettings& dialog, const ModelState& s, PhaseRun kind);

// Why the run cannot be computed, or nothing: "# steps in slidebar" below 1, a fresh
// run that validatePhasePlot refuses, or a continuation whose axis variables the model
// no longer has.
std::optional<Refusal> validatePhaseRun(const PhaseRunSettings& run, const ModelState& s);

// Computes a run that validatePhaseRun takes into the plot window's current series (see
// ComputePhasePlot); parameterFirst is set in a fresh run once its scaling is taken.
void computePhaseRun(const PhaseRunSettings& run, const std::optional<ParameterSetting>& parameterFirst);
