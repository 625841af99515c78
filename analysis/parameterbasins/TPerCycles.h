// The settings dialog of the parameter basins: the basin dialog with the candidate
// periods in its table and the number of confirming repetitions.
#pragma once

#include "analysis/image/BasinSettingsDialog.h"
#include "analysis/parameterbasins/core/ParameterBasinsCore.h"

class QLabel;

class TPerCycles : public BasinAnalysisDialog<ParameterBasinsSettings> {
    Q_OBJECT
public:
    TPerCycles();

    // The parameters on the image's axes; item index + 1 is the parameter. "Max.
    // Distance" is shown only: the computation does not read it.
    QComboBox* const ParHorizontal = horizontalList;
    QComboBox* const ParVerticle = verticalList;
    QLabel* CheckText = nullptr;
    QSpinBox* Check = nullptr;   // the confirming repetitions of a found period

    // The cycle table numbered, with the row's number as the period of every row not
    // typed in, then the axes from the model's parameters.
    void fill() override;

protected:
    BasinAnalysisWindow<ParameterBasinsSettings>& window() const override;
    // The confirmations, the domain and the candidate periods.
    void readOwnSettings(ParameterBasinsSettings& settings, const ModelState& s) const override;
};
