// The image window of the parameter basins: the basin image frame with its run.
#pragma once

#include "analysis/image/BasinImageWindow.h"
#include "analysis/parameterbasins/core/ParameterBasinsCore.h"

class TBoC : public BasinAnalysisWindow<ParameterBasinsSettings> {
    Q_OBJECT
public:
    TBoC();

protected:
    BasinSettingsDialog& settingsDialog() const override;
};
