// One run of the phase plot: reading, checking and computing into the plot window.
#include "analysis/phase/PhasePlotRun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "analysis/common/core/ModelRun.h"
#include "analysis/phase/CycleTable.h"
#include "analysis/phase/Tform2dsettings.h"
#include "analysis/phase/Tplot2Dmain.h"
#include "analysis/plot/PlotHelpers.h"
#include "analysis/plot/PlotSeriesSink.h"
#include "platform/DialogParts.h"
#include "platform/plot/PlotAxis.h"
#include "platform/plot/PlotWidget.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"

namespace {

// Autoscaling goes off so that the axis keeps the given range and does not derive one from the
// data.
void fixAxis(PlotAxis& axis, const AxisRange& range)
{
    axis.setAutoScale(false);
    axis.setRange(range.min, range.max);
}

}

// Reads just the fields that belong to the model's kind; the other kind's settings keep their
// defaults. A bad text in the hidden time edits therefore cannot throw for a discrete model.
PhaseRunSettings readPhaseRun(const Tform2dsettings& dialog, const ModelState& s)
{
    PhaseRunSettings run;
    PhasePlotSettings& settings = run.settings;
    settings.discrete = s.ModelIsDiscrete;
    if (!settings.discrete) {
        settings.startTime = editReal(dialog.timeedit1);
        settings.endTime = editReal(dialog.timeedit2);
    }
    run.sliderSteps = dialog.varying.steps();
    // The lists count from 0 and the variables from 1. A list without a selection has index -1 and
    // gives 0, which is no variable.
    settings.xVariable = dialog.varp1->currentIndex() + 1;
    settings.yVariable = dialog.varp2->currentIndex() + 1;
    if (settings.discrete) {
        settings.pointsPlotted = spinEditValue(dialog.pointsPlotted);
        settings.pointsNotPlotted = spinEditValue(dialog.pointsNotPlotted);
    }
    run.scaling = dialog.scaling.read();
    run.points = dialog.plotSquares->isChecked();
    run.lines = dialog.connectPoints->isChecked();
    return run;
}

// Works on a copy, so the caller's run keeps the dialog's axis variables and can be used again
// once cycle finding is over. cycleFinding is set anew on each call, whatever the run held before.
PhaseRunSettings phaseRunNow(PhaseRunSettings run)
{
    run.cycleFinding = forms().Parameters->Tag == RecomputeCode::CycleFinding;
    if (const CycleTable* table = run.cycleFinding ? cycleTable() : nullptr) {
        run.settings.xVariable = table->horizontalVariable();
        run.settings.yVariable = table->verticalVariable();
    }
    return run;
}

// A fresh run is judged by its settings, a continuation by the orbit it goes on with, because
// computePhaseRun does not take new axis variables for a continuation. Scaling bounds that are not
// numbers are dealt with later, in computePhaseRun.
std::optional<Refusal> validatePhaseRun(const PhaseRunSettings& run, PhaseRun kind, const ModelState& s)
{
    if (run.sliderSteps < 1)
        return Refusal{"The # steps in slidebar must be at least 1."};
    if (kind == PhaseRun::Fresh) {
        if (std::optional<Refusal> refusal = validatePhasePlot(run.settings, s))
            return refusal;
        return refuseUnplottableScaling(run.scaling);
    }
    Tplot2Dmain& window = *forms().plot2Dmain;
    const PhaseOrbit& orbit = window.orbit;
    // The auxiliary plot variables count on after the state variables: with 3 and 2 of them, the
    // axes can use 1 to 5.
    const int plotted = s.NumVariables + s.NumAuxPlotVars;
    if (orbit.xVariable > plotted || orbit.yVariable > plotted)
        return Refusal{"The model no longer has the variables of this orbit: plot it afresh."};
    // A continuation adds to what the series already holds: 9000 points there and 1000 per run
    // make 10000 to hold against the limit.
    return refuseSeriesGrowth(window.data()->count(), orbit.PhasePoints, "plot it afresh", window.seriesPointLimit);
}

RunOutcome computePhaseRun(const PhaseRunSettings& run, PhaseRun kind,
                           const std::optional<ParameterSetting>& parameterFirst)
{
    ModelState& s = state();
    Tplot2Dmain& window = *forms().plot2Dmain;
    PhaseOrbit& orbit = window.orbit;
    PlotSeries& series = *window.data();
    PlotWidget& graph = *window.graph;
    // Comes before the slider is placed or read, since positions and values are worked out from
    // its maximum.
    window.setSliderMaximum(run.sliderSteps);

    bool settleTest = false;
    if (kind == PhaseRun::Fresh) {
        PlotIni(run.points, run.lines, series);
        // The axes and the counts below are stored in the orbit, which is where a continuation
        // finds them; it skips this whole block.
        s.PhaseXVarIndex = orbit.xVariable = run.settings.xVariable;
        s.PhaseYVarIndex = orbit.yVariable = run.settings.yVariable;
        const PointCounts counts = phaseCounts(run.settings, s.RungeKuttaStepSize);
        orbit.PhasePoints = counts.points;
        orbit.PhaseTransient = counts.transient;
        // By this point the series is empty and the orbit has its new axes, but the parameter is
        // still untouched.
        if (!run.scaling) {
            ManualScalingGroup::refuse(*forms().form2dsettings, window);
            return RunOutcome::Refused;
        }
        const ScalingChoice& scaling = *run.scaling;
        if (scaling.manual)
            Manualscal(graph, scaling.xMax, scaling.xMin, scaling.yMax, scaling.yMin);
        else
            NotManualscal(graph);
        // Only automatic scaling lets the computation settle the axes; otherwise fixAxis could
        // replace the bounds that the user typed.
        settleTest = !scaling.manual;
        // Set after the last possible refusal, so a refused run does not change the model. A
        // continuation ignores parameterFirst.
        if (parameterFirst)
            s.ParameterValues[parameterFirst->parameter] = parameterFirst->value;
    }

    // A continuation adds to a series on screen, which then redraws once at the end.
    PlotSeriesSink sink(series, kind == PhaseRun::Fresh ? PlotSeriesSink::Redraw::Later
                                                        : PlotSeriesSink::Redraw::UnderLock);
    // Each axis settles on its own, so one may get a fixed range while the other stays as it is.
    const SettledAxes settled = computePhasePlot(s, orbit, kind, settleTest, sink);
    if (settled.horizontal)
        fixAxis(graph.bottomAxis(), *settled.horizontal);
    if (settled.vertical)
        fixAxis(graph.leftAxis(), *settled.vertical);
    // Ends the lock under which a continuation adds its points; a fresh run passes here too.
    series.setRedrawLocked(false);

    if (run.cycleFinding) {
        // The count is that of the state variables alone, so auxiliary plot variables do not go
        // into the table.
        if (CycleTable* table = cycleTable())
            table->storeCycleState(orbit.PhaseState, s.NumVariables);
    }
    return s.ComputationAborted ? RunOutcome::Failed : RunOutcome::Completed;
}
