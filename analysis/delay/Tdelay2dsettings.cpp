// The settings dialog of the delay plot; its OK computes and draws the plot.
#include "analysis/delay/Tdelay2dsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "analysis/delay/core/DelayPlotCore.h"
#include "analysis/delay/Tdelay2Dmain.h"
#include "analysis/plot/PlotHelpers.h"
#include "analysis/plot/PlotSeriesSink.h"
#include "platform/DialogParts.h"
#include "platform/core/Refusal.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"

namespace {

constexpr int DefaultDelay = 1;
constexpr int DefaultPointsPlotted = 10000;
constexpr int DefaultPointsNotPlotted = 1000;

const SliderPlotControls DelayControls{"SpinEdit2", "SpinEdit3", "PlotBoxes", "ConnectPoints",
                                       QStringLiteral("Variable"), QStringLiteral("30")};

// What one run takes from the dialog, read in one go.
struct DelayRun {
    DelayPlotSettings settings;
    std::optional<ScalingChoice> scaling;   // nothing: the bounds are not numbers
    bool points = false;                    // "Plot Squares"
    bool lines = false;                     // "Connect Points"
};

DelayRun readRun(const Tdelay2dsettings& dialog, const ModelState& s)
{
    DelayRun run;
    DelayPlotSettings& settings = run.settings;
    settings.discrete = s.ModelIsDiscrete;
    settings.variable = dialog.varp1->currentIndex() + 1;
    if (settings.discrete) {
        settings.delaySteps = spinEditValue(dialog.varp2);
        settings.pointsPlotted = spinEditValue(dialog.pointsPlotted);
        settings.pointsNotPlotted = spinEditValue(dialog.pointsNotPlotted);
    } else {
        settings.startTime = editReal(dialog.timeedit1);
        settings.endTime = editReal(dialog.timeedit2);
        settings.delayTime = editReal(dialog.delayedit);
    }
    run.scaling = dialog.scaling.read();
    run.points = dialog.plotSquares->isChecked();
    run.lines = dialog.connectPoints->isChecked();
    return run;
}

// Computes a run whose counts are taken into the window's series.
void computeRun(const DelayRun& run, const DelayCounts& counts, const std::optional<ParameterSetting>& parameterFirst)
{
    ModelState& s = state();
    Tdelay2Dmain& window = *forms().delay2Dmain;
    PlotSeries& series = window.delayData;
    PlotIni(run.points, run.lines, series);
    s.DelayVarIndex = run.settings.variable;
    s.DelaySteps = counts.DelaySteps;
    if (!run.scaling) {
        ManualScalingGroup::refuse(*forms().delay2dsettings, window);
        return;
    }
    const ScalingChoice& scaling = *run.scaling;
    if (scaling.manual)
        Manualscal(*window.graph, scaling.xMax, scaling.xMin, scaling.yMax, scaling.yMin);
    else
        NotManualscal(*window.graph);
    if (parameterFirst)
        s.ParameterValues[parameterFirst->parameter] = parameterFirst->value;
    PlotSeriesSink sink(series);
    computeDelayPlot(s, run.settings.variable, counts, sink);
}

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

void Tdelay2dsettings::okbuttonClick()
{
    ModelState& s = state();
    const DelayRun run = readRun(*this, s);
    if (!takesTimeWindow(s, run.settings.startTime, run.settings.endTime))
        return;
    const VaryingParameterChoice choice = varying.read();
    const DelayCountsOrRefusal counts = delayCounts(run.settings, s);
    if (!counts.counts) {
        showRefusal(counts.refusal);
        return;
    }
    startRun();
    computeRun(run, *counts.counts, choice.lowerBound());
    finishRun(choice);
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
    varp2->setVisible(discrete);
    delayedit->setVisible(!discrete);
}

void FillDelaySettings()
{
    Tdelay2dsettings& dialog = *forms().delay2dsettings;
    const ModelState& s = state();
    fillNameList(dialog.varp1, variableNames(s, true));
    dialog.varying.fill(s);
    showInFront(dialog);
}

bool ComputeDelayPlot(const std::optional<ParameterSetting>& parameterFirst)
{
    const ModelState& s = state();
    const DelayRun run = readRun(*forms().delay2dsettings, s);
    const DelayCountsOrRefusal counts = delayCounts(run.settings, s);
    if (!counts.counts) {
        showRefusal(counts.refusal);
        return false;
    }
    computeRun(run, *counts.counts, parameterFirst);
    return true;
}
