// The largest-Lyapunov-exponent window: the sweep window with the exponents, the red
// zero line and an empty series for the EPS slots it does not need.
#pragma once

#include "analysis/common/SweepPlotWindow.h"
#include "analysis/lyapunov/core/LyapunovCore.h"
#include "platform/plot/PlotSeries.h"

class TLuyapunovPlot : public SweepAnalysisWindow<LyapunovSettings> {
    Q_OBJECT
public:
    TLuyapunovPlot();

    PlotSeries data;        // the exponents
    PlotSeries null_line;   // the zero line over the last sweep's range
    PlotSeries data1;       // stays empty

protected:
    SweepSettingsDialog& settingsDialog() const override;
    // The zero line over the sweep's bounds, alone.
    void beforeSweep(SweepBounds bounds) override;
};
