// The delay plot window.
#include "analysis/delay/Tdelay2Dmain.h"

#include <QSpinBox>

#include "analysis/common/core/RepeatedRun.h"
#include "analysis/delay/Tdelay2dsettings.h"
#include "analysis/plot/PlotHelpers.h"
#include "analysis/plot/PlotSeriesSink.h"
#include "platform/DialogParts.h"
#include "platform/plot/PlotWidget.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"
#include "shell/WindowSwitch.h"

namespace {

LinePlotConfig delayPlotRow()
{
    LinePlotConfig row;
    row.objectName = QStringLiteral("delay2Dmain");
    row.caption = QStringLiteral("2-Dimensional Delay Plot");
    row.printSource = PrintSource::DelayPlot;
    row.epsKind = 1;
    row.overflowLabelBorder = true;
    row.statusPanelWidths = {100, 100, 30, 40};
    return row;
}

}

Tdelay2Dmain::Tdelay2Dmain() : ParameterSliderWindow(delayPlotRow())
{
    const QColor blue(0, 0, 255);
    for (PlotSeries* line : {&delayData, &data1}) {
        line->setLineAttr(LineAttr{blue, Qt::SolidLine, 1, false});
        line->setPointAttr(PointAttr{ptCross, 1, 1, blue, bsClear, true});
    }
    setDrawnSeries(&delayData);
    setSavedSeries({{QStringLiteral("Indicate File to Save Data"), &delayData}});
    setEpsSeries({&delayData, &data1, &data1, &data1, &data1});
    setSliderMaximum(SliderSteps);

    addWindowCommand(QStringLiteral("&Parameters..."), QStringLiteral("ViewParameters1"),
                     QStringLiteral("ViewParameters2"), [this] { ViewParameters1Click(); });
    addWindowCommand(QStringLiteral("&Settings..."), QStringLiteral("Settings2"), QStringLiteral("Settings1"),
                     [this] { Settings2Click(); });

    mainWindowLink().bindCommand({"DelayPlot1", "ToolDelayPlot"}, [] { FillDelaySettings(); });
    setRecomputeBranch(
        RecomputeBranch::DelayPlot,
        [this](int code) { return code == RecomputeCode::DelayPlot && isVisible(); },
        [this] {
            repaint();
            recompute();
        });
}

// The counts are checked first, so a run with both faults shows the counts' refusal. A refusal
// always comes back without counts, which is why callers test only `counts`. Bounds that are not
// numbers arrive here as an empty scaling, which ComputeDelayPlot handles on its own.
DelayCountsOrRefusal delayRunCounts(const DelayRun& run, const ModelState& s)
{
    DelayCountsOrRefusal counts = delayCounts(run.settings, s);
    if (counts.counts) {
        if (std::optional<Refusal> refusal = refuseUnplottableScaling(run.scaling))
            return {std::nullopt, *refusal};
    }
    return counts;
}

void Tdelay2Dmain::startRun(const DelayRun& run, const VaryingParameterChoice& choice)
{
    // The run is kept before it is computed, so a later parameter change or slider move repeats
    // this run even if the computation below is refused.
    m_lastRun = run;
    finishFirstRun(ComputeDelayPlot(run, choice.lowerBound()), choice);
}

void Tdelay2Dmain::recompute()
{
    followParameterChange();
    // When the model's kind has changed, runToRepeat reads the dialog and may throw
    // ConversionError. The slider has then already followed the parameter, but nothing is computed
    // or drawn.
    ComputeDelayPlot(runToRepeat());
    plotComputation(delayData);
}

RunOutcome Tdelay2Dmain::ComputeDelayPlot(const DelayRun& run, const std::optional<ParameterSetting>& parameterFirst)
{
    ModelState& s = state();
    const DelayCountsOrRefusal counts = delayRunCounts(run, s);
    // The model may have changed since the settings dialog checked this run, so the counts are
    // taken again. This test stands before PlotIni so that a refusal leaves the old picture and
    // the shared state as they were.
    if (!counts.counts) {
        showRefusal(counts.refusal);
        return RunOutcome::Refused;
    }
    PlotIni(run.points, run.lines, delayData);
    s.DelayVarIndex = run.settings.variable;
    s.DelaySteps = counts.counts->DelaySteps;
    // Unlike the refusal above, this one comes after PlotIni and after the variable and delay were
    // published, so the series is already empty when Refused is returned.
    if (!run.scaling) {
        ManualScalingGroup::refuse(*forms().delay2dsettings, *this);
        return RunOutcome::Refused;
    }
    const ScalingChoice& scaling = *run.scaling;
    if (scaling.manual)
        Manualscal(*graph, scaling.xMax, scaling.xMin, scaling.yMax, scaling.yMin);
    else
        NotManualscal(*graph);
    // The value goes into the shared model state and stays there after the run. Setting it after
    // both refusals keeps a refused run from altering the parameter, and setting it before
    // computeDelayPlot lets the whole orbit use it.
    if (parameterFirst)
        s.ParameterValues[parameterFirst->parameter] = parameterFirst->value;
    PlotSeriesSink sink(delayData);
    computeDelayPlot(s, run.settings.variable, *counts.counts, sink);
    // computeDelayPlot clears ComputationAborted at its start, so the flag read here tells about
    // this run and not an earlier one.
    return s.ComputationAborted ? RunOutcome::Failed : RunOutcome::Completed;
}

// A run read from the dialog's fields is not stored in m_lastRun. After a change of the model's
// kind the fields are therefore read again at each repeat, until the dialog's OK calls startRun.
DelayRun Tdelay2Dmain::runToRepeat() const
{
    return repeatedRun(m_lastRun, state(), [](const ModelState& s) { return forms().delay2dsettings->readRun(s); });
}

void Tdelay2Dmain::ViewParameters1Click() { openParameters(RecomputeCode::DelayPlot); }

void Tdelay2Dmain::Settings2Click()
{
    Tdelay2dsettings& dialog = *forms().delay2dsettings;
    showInFront(dialog);
    setEnabled(false);
    // After a continuous run DelaySteps is the delay time converted to steps. It goes into varp2
    // all the same, which formActivate hides for a continuous model.
    dialog.varp2->setValue(state().DelaySteps);
}

void Tdelay2Dmain::formClose()
{
    forms().delay2dsettings->plotWindowClosed();
    state().ShowAxisNumbers = true;
    EnableAllWindows();
}

VaryingParameterGroup& Tdelay2Dmain::varyingParameter() { return forms().delay2dsettings->varying; }

// A new slider value repeats the kept run, with its counts checked again and the setting written
// to the model just before the orbit starts.
RunOutcome Tdelay2Dmain::computeWithParameter(const ParameterSetting& setting)
{
    return ComputeDelayPlot(runToRepeat(), setting);
}
