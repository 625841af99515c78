// The delay plot window: the line-plot frame with one series, the parameter slider and
// the window's own Parameters, Settings and close. It keeps the settings of its last
// run.
#pragma once

#include <optional>

#include "analysis/delay/core/DelayPlotCore.h"
#include "analysis/phase/ParameterSliderWindow.h"
#include "platform/ManualScalingGroup.h"
#include "platform/plot/PlotSeries.h"

// What a run takes from the settings dialog, read in one go.
struct DelayRun {
    DelayPlotSettings settings;
    std::optional<ScalingChoice> scaling;   // nothing: the bounds are not numbers
    bool points = false;                    // "Plot Squares"
    bool lines = false;                     // "Connect Points"
};

// The counts of the run (delayCounts), or why it cannot be computed and plotted: what
// delayCounts refuses, then manual bounds that the plot would not show whole.
DelayCountsOrRefusal delayRunCounts(const DelayRun& run, const ModelState& s);

class Tdelay2Dmain : public ParameterSliderWindow {
    Q_OBJECT
public:
    Tdelay2Dmain();

    // The slider always has this many steps.
    static constexpr int SliderSteps = 100;

    PlotSeries delayData;   // `data`: every run draws into it
    PlotSeries data1;       // stays empty; fills the EPS slots the window does not use

    // Opens the parameters dialog, locking the other windows; its Accept recomputes
    // this window.
    void ViewParameters1Click();
    // Shows the settings dialog with the delay of the last run and disables the window
    // until its OK or Cancel.
    void Settings2Click();

    // The settings dialog's OK, with a run whose counts delayRunCounts took: the window
    // keeps the run and computes it with the parameter at the choice's lower bound;
    // unless the scaling was refused it draws itself and starts the slider.
    void startRun(const DelayRun& run, const VaryingParameterChoice& choice);
    // The recompute after a parameter change: the slider follows the new value, and the
    // last run, checked again, goes into the series, which is then drawn whatever the
    // outcome.
    void recompute();
    // Computes a run into the series without drawing: its counts taken for the model as
    // it is now (a refusal shows why and changes nothing), the series emptied, the
    // scaling applied (bounds that are not numbers give the scaling's recovery and the
    // outcome Refused) and parameterFirst set before the orbit runs.
    RunOutcome ComputeDelayPlot(const DelayRun& run,
                                const std::optional<ParameterSetting>& parameterFirst = std::nullopt);

protected:
    // Resets the settings dialog's fields and enables the other windows.
    void formClose() override;
    VaryingParameterGroup& varyingParameter() override;
    RunOutcome computeWithParameter(const ParameterSetting& setting) override;

private:
    // The run that a recompute repeats (repeatedRun).
    DelayRun runToRepeat() const;

    std::optional<DelayRun> m_lastRun;
};
