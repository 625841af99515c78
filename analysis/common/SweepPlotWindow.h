// The window of a parameter sweep: the line-plot frame that keeps the settings of its
// last run, sweeps them into its series and draws once at the end, reruns them after
// the parameters dialog's Accept, and carries the sweep windows' Parameters and Settings
// commands. SweepAnalysisWindow adds one analysis: its settings, their check and its
// core.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "analysis/common/SweepWindowParts.h"
#include "analysis/common/core/RunOutcome.h"
#include "analysis/plot/LinePlotWindow.h"
#include "platform/DialogParts.h"
#include "platform/plot/core/PlotBounds.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"

class ProgressSink;
class SweepSettingsDialog;

// What differs between the flows of the sweep windows.
struct SweepWindowConfig {
    int recomputeCode = RecomputeCode::None;   // the parameters dialog's Tag for this window
    RecomputeBranch recomputeBranch = RecomputeBranch::Bifurcation;
    std::vector<const char*> commandItems;     // the main window's items that fill the dialog
    // The window is drawn before the sweep and the series redrawn in stages during it, so
    // that the diagram grows on screen.
    bool growsInStages = false;
    bool lines = false;                 // the series is a line (PlotIni's Lines)
    bool popupItemsAct = true;          // the pop-up's Parameters and Settings run too
    // Edit > Settings... disables the window until the dialog is closed.
    bool settingsLockWindow = false;
};

class SweepPlotWindow : public LinePlotWindow {
    Q_OBJECT
public:
    // Edit > Parameters...: opens the parameters dialog; its Accept sweeps this window
    // again.
    void Show1Click();
    // Edit > Settings...: shows the settings dialog as it was left (disabling the window
    // where the config says so) and brings the shared indices back into the model's
    // tables.
    void Settings2Click();
    // The settings dialog was closed without a run.
    void settingsDialogClosed();

protected:
    SweepPlotWindow(const LinePlotConfig& frame, SweepWindowConfig sweep);

    virtual SweepSettingsDialog& settingsDialog() const = 0;
    // The stored run again, with the model as it is now.
    virtual RunOutcome rerun() = 0;
    // Edit > Settings... brings SweepParIndex into 1..NumParameters; a window that
    // publishes more indices brings those back too.
    virtual void clampIndices();
    // After the axes are set and before the sweep: the window's own series.
    virtual void beforeSweep(SweepBounds /*bounds*/) {}
    // The start of a run: the current MultiPlot series in use, the series emptied and
    // prepared, SweepParIndex published.
    PlotSeries& startSeries(int parameter);
    // The axes for the sweep: the manual bounds, or a vertical axis that follows the data
    // and a horizontal one over the bounds. Bounds that are not numbers are refused:
    // false, the message shown, the dialog in front again and the window disabled.
    bool setAxes(const std::optional<ScalingChoice>& scaling, SweepBounds bounds);
    // Sweeps into the series with the progress window shown; then fixes the horizontal
    // axis to the bounds, draws the window and brings it to the front.
    RunOutcome sweep(PlotSeries& series, SweepBounds bounds,
                     const std::function<SweepEnd(SweepSink&, ProgressSink&)>& compute);

    void multiPlotAdd() override;

private:
    SweepWindowConfig m_sweep;
};

// An analysis of the sweep kind: its check of the settings against the model, and its
// core.
template <class Settings>
struct SweepAnalysis {
    std::optional<Refusal> (*validate)(const Settings&, const ModelState&);
    SweepEnd (*compute)(ModelState&, const Settings&, SweepSink&, ProgressSink&);
};

template <class Settings>
class SweepAnalysisWindow : public SweepPlotWindow {
public:
    using Run = SweepRun<Settings>;

    // Takes the plot field's width as the resolution where the run follows it, then
    // gives the first reason why the run cannot be computed and plotted, or nothing.
    std::optional<Refusal> check(Run& run)
    {
        if (run.followsFieldWidth)
            run.settings.resolution = plotFieldWidth(*this);
        if (std::optional<Refusal> refusal = m_analysis.validate(run.settings, state()))
            return refusal;
        if (std::optional<Refusal> refusal =
                refuseUnplottableBounds("The Min Value and the Max Value", run.settings.min, run.settings.max))
            return refusal;
        return refuseUnplottableScaling(run.scaling);
    }

    // The run (ComputeBifurcation, ComputeLyapunov): checked and, unless refused, kept as
    // the window's last run, swept into the series and drawn. A refusal shows its message
    // and leaves the diagram as it was, except that manual scaling bounds that are not
    // numbers leave the series empty, the dialog in front again and the window disabled.
    RunOutcome run(Run request)
    {
        if (showIfRefused(check(request)))
            return RunOutcome::Refused;
        const Settings& settings = request.settings;
        PlotSeries& series = startSeries(settings.parameter);
        publishIndices(settings);
        const SweepBounds bounds = sortedBounds(settings.min, settings.max);
        if (!setAxes(request.scaling, bounds))
            return RunOutcome::Refused;
        m_lastRun = request;
        beforeSweep(bounds);
        return sweep(series, bounds, [&](SweepSink& sink, ProgressSink& progress) {
            return m_analysis.compute(state(), settings, sink, progress);
        });
    }

protected:
    SweepAnalysisWindow(const LinePlotConfig& frame, SweepWindowConfig sweep, SweepAnalysis<Settings> analysis)
        : SweepPlotWindow(frame, std::move(sweep)), m_analysis(analysis)
    {
    }

    // The indices of the run that other windows read, beside SweepParIndex.
    virtual void publishIndices(const Settings& /*settings*/) {}

private:
    // Nothing to rerun before the first run: refused without a word.
    RunOutcome rerun() override { return m_lastRun ? run(*m_lastRun) : RunOutcome::Refused; }

    SweepAnalysis<Settings> m_analysis;
    std::optional<Run> m_lastRun;
};
