// The dialog that changes parameter values, initial values and the step size, and the
// parameter files that keep such sets.
#pragma once

#include <QPushButton>

#include "platform/MervikWindow.h"
#include "platform/UiServices.h"

class QLabel;
class QLineEdit;
class QTableWidget;

class TParameters : public MervikWindow {
    Q_OBJECT
public:
    TParameters();

    // Fills the grids (from the header's values once after Default, otherwise from the
    // current ones) and shows the dialog. Callers that want the other windows locked
    // call DisableAllWindows after it.
    void ShowParameters();

    // Default: shows the header's values (and the editor's step text); applies nothing.
    void par_defaultClick();
    // Accept: reads every cell (and the step size of a continuous model) first; a text
    // that is not a number throws ConversionError and nothing changes, the dialog stays
    // open. Otherwise reseeds when the noise dialog asks for it, applies the values,
    // enables the windows, hides the dialog and recomputes the windows for Tag.
    void acceptClick();
    void showmodelClick();

    // Show Model is enabled while a model is loaded.
    void setShowModelEnabled(bool enabled) { showmodel->setEnabled(enabled); }

    // Parameter files, asked for with these dialogs in WorkDir. Both throw
    // FileError with the file system's message; loading also throws ConversionError or
    // CommandError for a file that does not fit, and then changes nothing.
    void StoreParameterFile();
    void LoadParameterFile();

    // The code of the window to recompute after Accept.
    int Tag = 0;

    FileDialogRequest OpenDialogRRP;
    FileDialogRequest SaveDialogRRP;

    QTableWidget* IniGrid = nullptr;
    QTableWidget* ParGrid = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* showmodel = nullptr;
    QPushButton* par_default = nullptr;
    QPushButton* accept = nullptr;
    QPushButton* par_cancel = nullptr;

protected:
    void formClose() override;
    // The step size row for a continuous model (with the current step size), the grid
    // heights to match.
    void formActivate() override;
    // A model put in use while the dialog is open (the editor's OK, reached through Show
    // Model): the dialog shows the new names and values, so that Accept cannot give a
    // name the value shown beside another.
    void modelChanged() override;

private:
    void buildControls();
    // The grids from the current values, or the header's; a continuous model's step
    // field from the editor's step text.
    void fillFromModel(bool defaults);
    void showStepRow(bool continuous);
};

// The recompute code that the main window's Change and the statistics and spreadsheet
// windows pass: the last code stays.
constexpr int KeepRecomputeCode = -1;

enum class ParametersLock {
    OtherWindows,   // the Parameters and Change commands: the other windows wait
    None,           // a MultiPlot "Add" item, the basins dialog's double click
};

// Opens the parameters dialog for a window: stores the window's recompute code in Tag
// (unless it is KeepRecomputeCode), shows the dialog and locks the other windows as
// asked.
void openParameters(int recomputeCode, ParametersLock lock = ParametersLock::OtherWindows);
