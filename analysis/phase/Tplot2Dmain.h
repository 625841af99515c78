// The phase plot window: the line-plot frame with five MultiPlot series, the parameter
// slider, "Next Iteration Set" that continues the orbit, and the window's own
// Parameters, Settings and close. It keeps the settings of its last run.
#pragma once

#include <optional>

#include "analysis/phase/ParameterSliderWindow.h"
#include "analysis/phase/PhasePlotRun.h"
#include "analysis/phase/core/PhasePlotCore.h"

class QAction;

class Tplot2Dmain : public ParameterSliderWindow {
    Q_OBJECT
public:
    Tplot2Dmain();

    QAction* NextIter = nullptr;   // "&Next Iteration Set"
    // The orbit of the last run, which "Next Iteration Set" continues.
    PhaseOrbit orbit;

    // Opens the parameters dialog, locking the other windows; its Accept recomputes
    // this window.
    void Show1Click();
    // Shows the settings dialog and disables the window until its OK or Cancel; in
    // cycle-finding mode the dialog is filled afresh.
    void Settings2Click();
    // Adds the orbit's next points to the current series, which redraws once.
    void NextIterClick();

    // The settings dialog's OK, with a run that validatePhaseRun took: the window keeps
    // the run, marks the current series in use and computes it with the parameter at the
    // choice's lower bound; unless the scaling was refused it draws itself and starts
    // the slider.
    void startRun(const PhaseRunSettings& run, const VaryingParameterChoice& choice);
    // The recompute after a parameter change: the slider follows the new value, and the
    // last run, checked again, goes into the current series, which is then marked in use
    // and drawn whatever the outcome.
    void recompute();
    // The cycle finding that the basins dialog's double click prepared in the settings
    // dialog: its fields, read as they stand (a text that is not a number throws
    // ConversionError), become the window's run, which goes into series 1; the window is
    // drawn whatever the outcome and comes to the front.
    void findCycle();
    // Computes a run into the current series without drawing: checked for the model as
    // it is now (a refusal shows why and changes nothing), then computed as
    // computePhaseRun does. The slider's maximum becomes the run's "# steps in slidebar".
    RunOutcome ComputePhasePlot(const PhaseRunSettings& run, PhaseRun kind,
                                const std::optional<ParameterSetting>& parameterFirst = std::nullopt);

protected:
    // Clears the manual scaling, ends cycle-finding mode and enables the other windows.
    void formClose() override;
    void multiPlotAdd() override;
    void multiPlotCurrentReset() override;
    VaryingParameterGroup& varyingParameter() override;
    RunOutcome computeWithParameter(const ParameterSetting& setting) override;

private:
    // The run that a recompute repeats (repeatedRun).
    PhaseRunSettings runToRepeat() const;

    std::optional<PhaseRunSettings> m_lastRun;
};
