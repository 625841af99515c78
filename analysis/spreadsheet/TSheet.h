// The spreadsheet of computed values: its interval settings above a grid of the model's
// states, one row per output time.
#pragma once

#include "analysis/common/core/RunOutcome.h"
#include "platform/MervikWindow.h"

class QAction;
class QGroupBox;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QTableView;
class SheetTableModel;
struct SheetSettings;

class TSheet : public MervikWindow {
    Q_OBJECT
public:
    TSheet();

    QGroupBox* GroupBox1 = nullptr;     // "Interval Settings"
    QSpinBox* time_start = nullptr;     // s: steps before the first row
    QSpinBox* time_iterations = nullptr;// N: rows
    QSpinBox* iteratese = nullptr;      // k: steps between rows
    QTableView* Grid = nullptr;
    QPushButton* Button2 = nullptr;     // Apply
    QPushButton* Button1 = nullptr;     // Cancel
    QMenuBar* MainMenu = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Parameters1 = nullptr;

    // The grid as a string grid counts it: column 0 the time, row 0 the header.
    const SheetTableModel& grid() const { return *m_grid; }
    SheetTableModel& grid() { return *m_grid; }

    // The interval settings as they stand. They are the window's own controls, with no
    // dialog to cancel: Apply, the recompute after a parameter change and Save As read
    // them each time.
    SheetSettings readSettings() const;
    // Reseeds when the noise dialog asks for it, reads the three settings, checks them
    // (a fill that cannot be computed shows why and leaves the grid as it was) and fills
    // the grid.
    void FillSheet();
    // Computes the rows of checked settings and shows them in the grid.
    RunOutcome fill(const SheetSettings& settings);
    // Apply.
    void Button2Click() { FillSheet(); }
    // Cancel and Close hide the window; the grid keeps its contents.
    void Button1Click();
    void Close1Click();
    // The parameters dialog, with the other windows locked; it keeps the last code.
    void Parameters1Click();
    // Writes the series of these settings through the data-series building, which
    // computes it afresh; the grid is neither read nor changed.
    void SaveAs1Click();

private:
    void buildMenus();
    // The name columns at least as wide as their names.
    void widenColumnsForNames(const QStringList& names);

    SheetTableModel* m_grid = nullptr;
};
