// The delay plot window: the line-plot frame with one series, the parameter slider and
// the window's own Parameters, Settings and close.
#pragma once

#include "analysis/phase/ParameterSliderWindow.h"
#include "platform/plot/PlotSeries.h"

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

protected:
    // Resets the settings dialog's fields and enables the other windows.
    void formClose() override;
    VaryingParameterGroup& varyingParameter() override;
    bool computeWithParameter(const ParameterSetting& setting) override;
};
