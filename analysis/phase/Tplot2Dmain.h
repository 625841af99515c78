// The phase plot window: the line-plot frame with five MultiPlot series, the parameter
// slider, "Next Iteration Set" that continues the orbit, and the window's own
// Parameters, Settings and close.
#pragma once

#include "analysis/phase/ParameterSliderWindow.h"
#include "analysis/phase/core/PhasePlotCore.h"

class QAction;

class Tplot2Dmain : public ParameterSliderWindow {
    Q_OBJECT
public:
    Tplot2Dmain();

    QAction* NextIter = nullptr;   // "&Next Iteration Set"
    // The orbit of the last run, which "Next Iteration Set" continues.
    PhaseOrbit orbit;

    // Whether the run under way continues the orbit ("Next Iteration Set" is handled).
    bool continuing() const { return m_continuing; }

    // Opens the parameters dialog, locking the other windows; its Accept recomputes
    // this window.
    void Show1Click();
    // Shows the settings dialog and disables the window until its OK or Cancel; in
    // cycle-finding mode the dialog is filled afresh.
    void Settings2Click();
    // Adds the orbit's next points to the current series, which redraws once.
    void NextIterClick();

protected:
    // Clears the manual scaling, ends cycle-finding mode and enables the other windows.
    void formClose() override;
    void multiPlotAdd() override;
    void multiPlotCurrentReset() override;
    VaryingParameterGroup& varyingParameter() override;
    bool computeWithParameter(const ParameterSetting& setting) override;

private:
    bool m_continuing = false;
};
