// The flow that the windows of the parameter sweeps share.
#include "analysis/common/SweepPlotWindow.h"

#include "analysis/common/SweepSettingsDialog.h"
#include "analysis/plot/PlotHelpers.h"
#include "analysis/plot/SeriesRedrawLock.h"
#include "platform/plot/PlotSeries.h"
#include "platform/plot/PlotWidget.h"
#include "shell/MainWindowLink.h"
#include "shell/ProgressScope.h"
#include "shell/TParameters.h"

namespace {

// Carries the flow common to the parameter sweep windows, from menu command to finished diagram.
// Menu items fill the settings dialog, and a matching recompute code repaints and reruns a visible
// window. For a run, startSeries prepares the series, setAxes chooses the scaling, and sweep
// computes into the series and reports how it ended. The SweepWindowConfig selects the variations,
// such as growth in stages or locking during the settings dialog.
void fixHorizontalAxis(PlotWidget& graph, SweepBounds bounds)
{
    graph.bottomAxis().setAutoScale(false);
    graph.bottomAxis().setRange(static_cast<double>(bounds.min), static_cast<double>(bounds.max));
}

RunOutcome outcomeOf(SweepEnd end)
{
    switch (end) {
    case SweepEnd::Completed:
        return RunOutcome::Completed;
    case SweepEnd::Stopped:
        return RunOutcome::Stopped;
    case SweepEnd::StepFailed:
        // Leaves the switch for the return below, so a failed step gives Failed and the function
        // has a result on every path.
        break;
    }
    return RunOutcome::Failed;
}

}

SweepPlotWindow::SweepPlotWindow(const LinePlotConfig& frame, SweepWindowConfig sweep)
    : LinePlotWindow(frame), m_sweep(std::move(sweep))
{
    // Reads m_sweep and not the parameter sweep, which has been moved from.
    const PopupItem popup = m_sweep.popupItemsAct ? PopupItem::SameCommand : PopupItem::WithoutAction;
    addWindowCommand(QStringLiteral("&Parameters..."), QStringLiteral("Show1"), QStringLiteral("Parameters2"),
                     [this] { Show1Click(); }, popup);
    addWindowCommand(QStringLiteral("&Settings..."), QStringLiteral("Settings2"), QStringLiteral("Settings1"),
                     [this] { Settings2Click(); }, popup);

    for (const char* item : m_sweep.commandItems) {
        // settingsDialog() is called when the item is used, not now: while this constructor runs,
        // the derived window's override is not yet in effect.
        mainWindowLink().bindCommand({item}, [this] {
            if (config().multiPlot)
                resetMultiPlot(true);
            settingsDialog().fill();
        });
    }
    setRecomputeBranch(
        m_sweep.recomputeBranch, [this](int code) { return code == m_sweep.recomputeCode && isVisible(); },
        [this] {
            // repaint() draws at once, where update() would wait for the event loop, so the window
            // is up to date before the computation begins.
            repaint();
            rerun();
        });
}

void SweepPlotWindow::Show1Click() { openParameters(m_sweep.recomputeCode); }

void SweepPlotWindow::multiPlotAdd() { openParameters(m_sweep.recomputeCode, ParametersLock::None); }

void SweepPlotWindow::Settings2Click()
{
    showInFront(settingsDialog());
    // settingsDialogClosed undoes this under the same flag; the two conditions must stay equal or
    // the window remains disabled.
    if (m_sweep.settingsLockWindow)
        setEnabled(false);
    clampIndices();
}

void SweepPlotWindow::settingsDialogClosed()
{
    if (m_sweep.settingsLockWindow)
        setEnabled(true);
}

void SweepPlotWindow::clampIndices()
{
    ModelState& s = state();
    clampIndex(s.SweepParIndex, s.NumParameters);
}

PlotSeries& SweepPlotWindow::startSeries(int parameter)
{
    if (config().multiPlot)
        markCurrentInUse();
    PlotSeries& series = drawnSeries();
    PlotIni(false, m_sweep.lines, series);
    state().SweepParIndex = parameter;
    return series;
}

bool SweepPlotWindow::setAxes(const std::optional<ScalingChoice>& scaling, SweepBounds bounds)
{
    // Without a scaling the user's input is refused and no axis is changed here; false tells the
    // caller.
    if (!scaling) {
        ManualScalingGroup::refuse(settingsDialog(), *this);
        return false;
    }
    if (scaling->manual) {
        // Each maximum is passed before its minimum.
        Manualscal(*graph, bounds.max, bounds.min, scaling->yMax, scaling->yMin);
    } else if (m_sweep.growsInStages) {
        // The stages keep the horizontal axis over the whole interval from the start.
        graph->leftAxis().setAutoScale(true);
        fixHorizontalAxis(*graph, bounds);
    } else {
        NotManualscal(*graph);
    }
    return true;
}

RunOutcome SweepPlotWindow::sweep(PlotSeries& series, SweepBounds bounds,
                                  const std::function<SweepEnd(SweepSink&, ProgressSink&)>& compute)
{
    // Declared outside the inner block because the lock must last until the final drawing. It
    // stays empty for windows that do not grow in stages.
    std::optional<SeriesRedrawLock> stages;
    if (m_sweep.growsInStages) {
        // Laid out and shown before the sweep, so that the diagram grows on screen. A failed
        // step of an earlier computation is not this sweep's: no "Overflow" while it runs.
        state().ComputationAborted = false;
        plotComputation(series);
        stages.emplace(series);
    }
    SweepEnd end = SweepEnd::Completed;
    {
        // The block ends the progress display and the sink before the window comes to the front
        // and is drawn. If compute throws, both are destroyed as well, and so is the lock.
        ProgressScope progress;
        SeriesSweepSink sink(series);
        end = compute(sink, progress);
        // Done whatever the end was: a sweep over 0 to 1.4 that stops at 0.7 still shows the axis
        // up to 1.4.
        fixHorizontalAxis(*graph, bounds);
    }
    showInFront(*this);
    plotComputation(series);  // the whole diagram, once
    stages.reset();           // nothing is left to show: no second drawing
    return outcomeOf(end);
}
