// The settings dialog of the parameter basins, and the routines that fill it and compute
// the parameter-basin image from it.
#pragma once

#include "platform/MervikWindow.h"

class CellColourControls;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class StringGrid;

class TPerCycles : public MervikWindow {
    Q_OBJECT
public:
    TPerCycles();

    QGroupBox* GroupBox1 = nullptr;       // "Settings"
    QSpinBox* NumCycles = nullptr;
    QLineEdit* Epsilon = nullptr;
    QComboBox* ParHorizontal = nullptr;   // item index + 1 is the parameter
    QComboBox* ParVerticle = nullptr;
    QSpinBox* StartIterations = nullptr;
    QSpinBox* MaxDistance = nullptr;      // shown only: the computation does not read it
    // Column 0 the number, column 1 the period of candidate c in row c.
    StringGrid* CycleGrid = nullptr;
    StringGrid* DomainGrid = nullptr;
    CellColourControls* colours = nullptr;   // SpinEdit1, CcPanel, NonConPanel, DcPanel
    QLabel* CheckText = nullptr;
    QSpinBox* Check = nullptr;
    QPushButton* Button2 = nullptr;          // Run
    QPushButton* Button1 = nullptr;          // Cancel

    void NumCyclesChange();
    void ParHorizontalClick();
    void ParVerticleClick();
    void Button1Click();
    // Run: reseeds when the noise dialog asks for it, computes the image and, unless the
    // settings were refused, enables and shows the parameter-basin window.
    void Button2Click();
};

// Fills the dialog for the loaded model and shows it.
void InitPerCyclesSettings();

// Computes the parameter-basin image from the dialog and draws it into the window; the
// window is not shown. Every field is read first: a text that is not a number throws
// ConversionError, and settings that cannot be computed show why; then nothing has
// changed and false is returned. The parameters are restored however the computation
// ends. Hides the dialog at the end.
bool ComputeParameterBasins();
