// The image window of the basins of attraction: the basin image frame with its run.
#pragma once

#include "analysis/basins/core/BasinsCore.h"
#include "analysis/image/BasinImageWindow.h"

class TBoA : public BasinAnalysisWindow<BasinsSettings> {
    Q_OBJECT
public:
    TBoA();

protected:
    BasinSettingsDialog& settingsDialog() const override;
};
