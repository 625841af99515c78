// The time-series window: the line-plot frame with five MultiPlot series and the
// window's own Parameters, Settings and close.
#pragma once

#include "analysis/plot/LinePlotWindow.h"

class Ttimeform : public LinePlotWindow {
    Q_OBJECT
public:
    Ttimeform();

    // Opens the parameters dialog; its Accept recomputes this window.
    void View1Click();
    // Shows the settings dialog as it was left and disables the window until its OK or
    // Cancel.
    void Settings2Click();

protected:
    void formClose() override;
    void multiPlotAdd() override;
};
