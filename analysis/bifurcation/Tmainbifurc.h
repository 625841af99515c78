// The bifurcation diagram window: the sweep window with five MultiPlot series, a diagram
// that grows on screen in stages, and the window's own close.
#pragma once

#include "analysis/bifurcation/core/BifurcationCore.h"
#include "analysis/common/SweepPlotWindow.h"

class Tmainbifurc : public SweepAnalysisWindow<BifurcationSettings> {
    Q_OBJECT
public:
    Tmainbifurc();

protected:
    SweepSettingsDialog& settingsDialog() const override;
    // BifVarIndex, which the print preview reads too.
    void publishIndices(const BifurcationSettings& settings) override;
    // Also brings BifVarIndex into 1..NumVariables.
    void clampIndices() override;
    void formClose() override;
};
