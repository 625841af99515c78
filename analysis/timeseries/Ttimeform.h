// The time-series window: the line-plot frame with five MultiPlot series and the
// window's own Parameters, Settings and close. It keeps the settings of its last run.
#pragma once

#include <optional>

#include "analysis/common/core/RunOutcome.h"
#include "analysis/plot/LinePlotWindow.h"
#include "analysis/timeseries/core/TimeSeriesCore.h"
#include "platform/ManualScalingGroup.h"

// What one run takes from the settings dialog, read in one go by its OK.
struct TimeSeriesRun {
    TimeSeriesSettings settings;
    std::optional<ScalingChoice> scaling;   // nothing: the bounds are not numbers
    bool points = false;                    // "Plot Squares"
    bool lines = true;                      // "Connect Points"
};

// Why the run cannot be computed and plotted (validateTimeSeries, then manual bounds
// that the plot would not show whole), or nothing.
std::optional<Refusal> validateTimeSeriesRun(const TimeSeriesRun& run, const ModelState& s, TimeSeriesStart start);

class Ttimeform : public LinePlotWindow {
    Q_OBJECT
public:
    Ttimeform();

    // Opens the parameters dialog; its Accept recomputes this window.
    void View1Click();
    // Shows the settings dialog as it was left and disables the window until its OK or
    // Cancel.
    void Settings2Click();

    // The settings dialog's OK, with a run that validateTimeSeriesRun took: the window keeps
    // the run, marks the current series in use, computes it and, unless the scaling was
    // refused, draws itself and comes to the front.
    void startRun(const TimeSeriesRun& run);
    // The recompute after a parameter change: the last run again, checked again for the
    // new values, into the current series, which is then marked in use and drawn
    // whatever the outcome (a refused run leaves it empty).
    void recompute();
    // Computes the run into the current series without drawing. The series is emptied
    // first; bounds that are not numbers show "Enter numerical values for manual
    // scaling", show the dialog again and disable the window.
    RunOutcome ComputeTimeSeries(const TimeSeriesRun& run);

protected:
    void formClose() override;
    void multiPlotAdd() override;

private:
    // The run that a recompute repeats (repeatedRun).
    TimeSeriesRun runToRepeat() const;

    std::optional<TimeSeriesRun> m_lastRun;
};
