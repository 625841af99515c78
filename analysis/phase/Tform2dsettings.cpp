// The settings dialog of the phase plot; its OK hands a checked run to the plot window.
#include "analysis/phase/Tform2dsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include "analysis/phase/PhasePlotRun.h"
#include "analysis/phase/Tplot2Dmain.h"
#include "platform/DialogParts.h"
#include "platform/core/Refusal.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"

namespace {

// Builds the phase plot's settings dialog on the shared one, adds the second axis list and turns
// the fields into a run. OK does its reading and checking before it touches the plot window, so an
// early exit leaves the dialog open and the window's last run as it was. FillPhaseSettings()
// refills the lists from the model and shows the dialog, while prepareCycleFinding() only presets
// fields for the plot window to read later.
constexpr int CycleFindingPoints = 100;

const SliderPlotControls PhaseControls{"SpinEdit1", "SpinEdit2", "plotboxes", "connect",
                                       QStringLiteral("Variable X-axis"), QStringLiteral("50")};

}

Tform2dsettings::Tform2dsettings()
    : SliderPlotSettings(QStringLiteral("form2dsettings"), QStringLiteral("Settings Phase Plot"), PhaseControls)
{
    Label2 = namedLabel("Label2", QStringLiteral("Variable Y-axis"));
    varp2 = namedList("varp2");
    setSecondRow(Label2, varp2);
}

void Tform2dsettings::okbuttonClick()
{
    ModelState& s = state();
    const PhaseRunSettings run = readPhaseRun(*this, s);
    if (!takesTimeWindow(s, run.settings.startTime, run.settings.endTime))
        return;
    // Has to stay above openPlotWindow(): read() throws on a bad bound, and by then the dialog
    // must not be hidden.
    const VaryingParameterChoice choice = varying.read();
    if (showIfRefused(validatePhaseRun(phaseRunNow(run), PhaseRun::Fresh, s)))
        return;
    openPlotWindow();
    forms().plot2Dmain->startRun(run, choice);
}

void Tform2dsettings::prepareCycleFinding(int transient)
{
    pointsPlotted->setValue(CycleFindingPoints);
    // A spin box clamps what it is given, so a transient above its maximum is cut to that maximum.
    pointsNotPlotted->setValue(transient);
    plotSquares->setChecked(true);
}

ParameterSliderWindow& Tform2dsettings::plotWindow() { return *forms().plot2Dmain; }

void FillPhaseSettings()
{
    Tform2dsettings& dialog = *forms().form2dsettings;
    const ModelState& s = state();
    const std::vector<std::string> names = variableNames(s, true);
    fillNameList(dialog.varp1, names, 0);
    fillNameList(dialog.varp2, names, 1);
    dialog.varying.fill(s);
    showInFront(dialog);
}
