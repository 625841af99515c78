// The settings dialog of the parameter basins, and the routines that fill it and compute
// the parameter-basin image from it.
#pragma once

#include "analysis/image/BasinSettingsDialog.h"

class QLabel;

class TPerCycles : public BasinSettingsDialog {
    Q_OBJECT
public:
    TPerCycles();

    // The parameters on the image's axes; item index + 1 is the parameter. "Max.
    // Distance" is shown only: the computation does not read it.
    QComboBox* const ParHorizontal = horizontalList;
    QComboBox* const ParVerticle = verticalList;
    QLabel* CheckText = nullptr;
    QSpinBox* Check = nullptr;   // the confirming repetitions of a found period

protected:
    bool computeFromFields() override;
    BasinImageWindow& imageWindow() const override;
};

// Fills the dialog for the loaded model and shows it.
void InitPerCyclesSettings();

// Computes the parameter-basin image from the dialog and draws it into the window; the
// window is not shown. Every field is read first: a text that is not a number throws
// ConversionError, and settings that cannot be computed show why; then nothing has
// changed and false is returned. The parameters are restored however the computation
// ends. Hides the dialog at the end.
bool ComputeParameterBasins();
