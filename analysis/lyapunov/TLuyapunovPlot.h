// The largest-Lyapunov-exponent window: the line-plot frame with the exponents, the red
// zero line and an empty series for the EPS slots it does not need.
#pragma once

#include "analysis/plot/LinePlotWindow.h"
#include "platform/plot/PlotSeries.h"

class TLuyapunovPlot : public LinePlotWindow {
    Q_OBJECT
public:
    TLuyapunovPlot();

    PlotSeries data;        // the exponents
    PlotSeries null_line;   // the zero line over the last sweep's range
    PlotSeries data1;       // stays empty

    // Opens the parameters dialog; its Accept sweeps this window again.
    void Show1Click();
    // Shows the settings dialog as it was left; brings SweepParIndex back into the
    // model's parameters.
    void Settings2Click();
};
