// The settings dialog of the basins of attraction, the routines that fill it and compute
// the basin image from it, and the table of cycles that the phase plot's cycle finding
// writes into.
#pragma once

#include "analysis/image/BasinSettingsDialog.h"
#include "analysis/phase/CycleTable.h"

class QCheckBox;

class TBasins : public BasinSettingsDialog, public CycleTable {
    Q_OBJECT
public:
    TBasins();
    ~TBasins() override;

    // The state variables on the image's axes; item index + 1 is the state slot. The
    // cycle table's columns 2 .. NumVariables + 1 hold a point of each cycle.
    QComboBox* const VarHorizontal = horizontalList;
    QComboBox* const VarVerticle = verticalList;
    // "All dim.": distances over all state variables rather than the two on the axes.
    QCheckBox* alldim = nullptr;

    // Cycle finding: prepares the phase plot for a short orbit and opens the parameters
    // dialog, whose Accept runs it and stores its end state in the cycle table.
    void FormDblClick();

    int horizontalVariable() const override;
    int verticalVariable() const override;
    // The first of rows 1 .. NumCycles - 1 whose point is empty, else row NumCycles.
    void storeCycleState(const TStateVector& state, int count) override;

protected:
    bool computeFromFields() override;
    BasinImageWindow& imageWindow() const override;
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
