// The settings dialog of the basins of attraction, the routines that fill it and compute
// the basin image from it, and the table of cycles that the phase plot's cycle finding
// writes into.
#pragma once

#include "analysis/phase/CycleTable.h"
#include "platform/MervikWindow.h"

class CellColourControls;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class StringGrid;

class TBasins : public MervikWindow, public CycleTable {
    Q_OBJECT
public:
    TBasins();
    ~TBasins() override;

    QGroupBox* GroupBox1 = nullptr;       // "Settings"
    QSpinBox* NumCycles = nullptr;
    QLineEdit* Epsilon = nullptr;
    QComboBox* VarHorizontal = nullptr;   // item index + 1 is the state slot
    QComboBox* VarVerticle = nullptr;
    QSpinBox* StartIterations = nullptr;
    QSpinBox* MaxDistance = nullptr;
    // Column 0 the number, 1 the period, 2 .. NumVariables + 1 a point of the cycle; row c
    // holds cycle c.
    StringGrid* CycleGrid = nullptr;
    StringGrid* DomainGrid = nullptr;
    CellColourControls* colours = nullptr;   // SpinEdit1, CcPanel, NcPanel, DcPanel
    QCheckBox* alldim = nullptr;
    QPushButton* Button2 = nullptr;          // Run
    QPushButton* Button1 = nullptr;          // Cancel

    void NumCyclesChange();
    void VarHorizontalClick();
    void VarVerticleClick();
    void Button1Click();
    // Run: reseeds when the noise dialog asks for it, computes the image and, unless the
    // settings were refused, enables and shows the basin window.
    void Button2Click();
    // Cycle finding: prepares the phase plot for a short orbit and opens the parameters
    // dialog, whose Accept runs it and stores its end state in the cycle table.
    void FormDblClick();

    int horizontalVariable() const override;
    int verticalVariable() const override;
    // The first of rows 1 .. NumCycles - 1 whose point is empty, else row NumCycles.
    void storeCycleState(const TStateVector& state, int count) override;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Fills the dialog for the loaded model and shows it.
void InitBasinsSettings();

// Computes the basin image from the dialog and draws it into the basin window; the
// window is not shown. Every field is read first: a text that is not a number throws
// ConversionError, and settings that cannot be computed show why; then nothing has
// changed and false is returned. Hides the dialog at the end.
bool ComputeBasins();
