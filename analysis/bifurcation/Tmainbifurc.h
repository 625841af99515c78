// The bifurcation diagram window: the line-plot frame with five MultiPlot series and the
// window's own Parameters, Settings and close.
#pragma once

#include "analysis/plot/LinePlotWindow.h"

class Tmainbifurc : public LinePlotWindow {
    Q_OBJECT
public:
    Tmainbifurc();

    // Opens the parameters dialog; its Accept sweeps this window again.
    void Show1Click();
    // Shows the settings dialog as it was left and disables the window until its OK or
    // Cancel; brings the shared indices back into the model's tables.
    void Settings2Click();

protected:
    void formClose() override;
    void multiPlotAdd() override;
};
