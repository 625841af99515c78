// The settings dialog of the basins of attraction: the basin dialog with a point of
// each cycle in its table and "All dim.", and the table of cycles that the phase plot's
// cycle finding writes into.
#pragma once

#include "analysis/basins/core/BasinsCore.h"
#include "analysis/image/BasinSettingsDialog.h"
#include "analysis/phase/CycleTable.h"

class QCheckBox;

class TBasins : public BasinAnalysisDialog<BasinsSettings>, public CycleTable {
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

    // The cycle table's header with the variables of the loaded model, then the axes
    // from its variables.
    void fill() override;

protected:
    BasinAnalysisWindow<BasinsSettings>& window() const override;
    // The escape radius, the cycles' periods and points, the domain and "All dim.".
    void readOwnSettings(BasinsSettings& settings, const ModelState& s) const override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
