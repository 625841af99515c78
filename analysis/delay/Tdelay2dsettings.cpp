// The settings dialog of the delay plot; its OK hands a checked run to the plot window.
#include "analysis/delay/Tdelay2dsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "analysis/delay/core/DelayPlotCore.h"
#include "analysis/delay/Tdelay2Dmain.h"
#include "analysis/plot/PlotHelpers.h"
#include "platform/DialogParts.h"
#include "platform/core/Refusal.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"

namespace {

// plotWindowClosed puts these three values back into the fields. DelayPlotSettings holds the same
// numbers as its own initial values, written out separately.
constexpr int DefaultDelay = 1;
constexpr int DefaultPointsPlotted = 10000;
constexpr int DefaultPointsNotPlotted = 1000;

const SliderPlotControls DelayControls{"SpinEdit2", "SpinEdit3", "PlotBoxes", "ConnectPoints",
                                       QStringLiteral("Variable"), QStringLiteral("30")};

}

Tdelay2dsettings::Tdelay2dsettings()
    : SliderPlotSettings(QStringLiteral("delay2dsettings"), QStringLiteral("Settings Delay Plot"), DelayControls)
{
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    Label2 = namedLabel("Label2", QStringLiteral("Delay Time"));
    varp2 = namedSpinEdit("varp2", 1, 20, DefaultDelay);
    delayedit = namedEdit("delayedit", QStringLiteral("1"));
    setSecondRow(Label2, varp2, delayedit);
}

// Only the fields for the model's kind are read, and the others keep the defaults of
// DelayPlotSettings. A bad text in a time edit therefore cannot make the read of a discrete model
// throw.
DelayRun Tdelay2dsettings::readRun(const ModelState& s) const
{
    DelayRun run;
    DelayPlotSettings& settings = run.settings;
    settings.discrete = s.ModelIsDiscrete;
    // The list counts from 0 and the state slots from 1, so the first entry gives variable 1. With
    // nothing selected the index is -1 and the variable 0, which delayCounts refuses.
    settings.variable = varp1->currentIndex() + 1;
    if (settings.discrete) {
        settings.delaySteps = spinEditValue(varp2);
        settings.pointsPlotted = spinEditValue(pointsPlotted);
        settings.pointsNotPlotted = spinEditValue(pointsNotPlotted);
    } else {
        settings.startTime = editReal(timeedit1);
        settings.endTime = editReal(timeedit2);
        settings.delayTime = editReal(delayedit);
    }
    run.scaling = scaling.read();
    run.points = plotSquares->isChecked();
    run.lines = connectPoints->isChecked();
    return run;
}

void Tdelay2dsettings::okbuttonClick()
{
    ModelState& s = state();
    const DelayRun run = readRun(s);
    // For a discrete model the two times passed here are the defaults 1 and 30, since readRun left
    // them alone.
    if (!takesTimeWindow(s, run.settings.startTime, run.settings.endTime))
        return;
    const VaryingParameterChoice choice = varying.read();
    // Checking here, before the dialog is hidden, keeps it open for a correction. startRun leads
    // to the same check again inside ComputeDelayPlot, because later repeats enter there without
    // passing through this dialog.
    if (const DelayCountsOrRefusal counts = delayRunCounts(run, s); !counts.counts) {
        showRefusal(counts.refusal);
        return;
    }
    openPlotWindow();
    forms().delay2Dmain->startRun(run, choice);
}

void Tdelay2dsettings::plotWindowClosed()
{
    clearScaling();
    varp2->setValue(DefaultDelay);
    pointsPlotted->setValue(DefaultPointsPlotted);
    pointsNotPlotted->setValue(DefaultPointsNotPlotted);
}

ParameterSliderWindow& Tdelay2dsettings::plotWindow() { return *forms().delay2Dmain; }

void Tdelay2dsettings::formActivate()
{
    SliderPlotSettings::formActivate();
    const bool discrete = state().ModelIsDiscrete;
    // The two delay controls share one row, so exactly one is shown. This is decided at each
    // activation because the model's kind can change between two uses of the dialog.
    varp2->setVisible(discrete);
    delayedit->setVisible(!discrete);
}

void FillDelaySettings()
{
    Tdelay2dsettings& dialog = *forms().delay2dsettings;
    const ModelState& s = state();
    // readRun turns the list position into a state slot by adding 1, so the names must stand in
    // slot order: the NumVariables variables first, then the NumAuxPlotVars plot variables that
    // delayCounts also accepts.
    fillNameList(dialog.varp1, variableNames(s, true));
    dialog.varying.fill(s);
    showInFront(dialog);
}
