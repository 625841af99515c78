// One run of the phase plot between its windows and its core: what the settings dialog's
// OK hands to the plot window, its checks, and the computation into the plot window's
// current series (in cycle-finding mode with the basins dialog's axis variables).
#pragma once

#include <optional>

#include "analysis/common/core/RunOutcome.h"
#include "analysis/phase/core/PhasePlotCore.h"
#include "analysis/phase/VaryingParameterGroup.h"
#include "platform/ManualScalingGroup.h"
#include "platform/core/Refusal.h"

class Tform2dsettings;

// What a run takes from the settings dialog, read in one go.
struct PhaseRunSettings {
    int sliderSteps = 100;                  // "# steps in slidebar"
    PhasePlotSettings settings;             // with the dialog's axis variables
    std::optional<ScalingChoice> scaling;   // nothing: the bounds are not numbers
    bool points = false;                    // "Plot Squares"
    bool lines = false;                     // "Connect Points"
    // Set for the run under way: the parameters dialog holds the cycle-finding code.
    bool cycleFinding = false;
};

// Reads the dialog's fields for a model of this kind. A text that is not a number
// throws ConversionError.
PhaseRunSettings readPhaseRun(const Tform2dsettings& dialog, const ModelState& s);

// The run as it goes now: in cycle-finding mode on the basins dialog's axis variables
// (those of the dialog while the basins dialog has registered no table).
PhaseRunSettings phaseRunNow(PhaseRunSettings run);

// Why the run cannot be computed, or nothing: "# steps in slidebar" below 1, a fresh
// run that validatePhasePlot refuses or whose manual bounds the plot would not show
// whole, a continuation whose axis variables the model no longer has or whose points
// would take the current series beyond the window's seriesPointLimit.
std::optional<Refusal> validatePhaseRun(const PhaseRunSettings& run, PhaseRun kind, const ModelState& s);

// Computes a run that validatePhaseRun takes into the plot window's current series,
// without drawing. A fresh run empties the series, applies the scaling (bounds that are
// not numbers give the scaling's recovery and the outcome Refused), sets parameterFirst
// and starts the orbit afresh; a continuation adds to the orbit. In cycle-finding mode
// the orbit's final state goes into the basins dialog's table of cycles.
RunOutcome computePhaseRun(const PhaseRunSettings& run, PhaseRun kind,
                           const std::optional<ParameterSetting>& parameterFirst);
