// The bifurcation diagram window.
#include "analysis/bifurcation/Tmainbifurc.h"

#include "analysis/bifurcation/Tbifsettings.h"
#include "shell/Forms.h"
#include "shell/WindowSwitch.h"

namespace {

// Configures the shared sweep window for the bifurcation diagram and connects it to its
// validation, computation and dialog. Beyond that it keeps the plotted variable's index in the
// shared model state and tidies up on closing.
LinePlotConfig bifurcationRow()
{
    LinePlotConfig row;
    row.objectName = QStringLiteral("mainbifurc");
    row.caption = QStringLiteral("Bifurcation Diagram");
    row.printSource = PrintSource::Bifurcation;
    row.epsKind = 1;
    row.multiPlot = true;
    row.names.print = QStringLiteral("print1");
    return row;
}

// growsInStages makes sweep() show the series before computing, and settingsLockWindow disables
// this window while its settings dialog is open.
const SweepWindowConfig BifurcationSweep{
    .recomputeCode = RecomputeCode::Bifurcation, .recomputeBranch = RecomputeBranch::Bifurcation,
    .commandItems = {"BifurcationDiagram1", "ToolBifurcation", "BifurcationDiagram2"}, .growsInStages = true,
    .settingsLockWindow = true};

}

Tmainbifurc::Tmainbifurc()
    : SweepAnalysisWindow(bifurcationRow(), BifurcationSweep, {validateBifurcation, computeBifurcation})
{
}

SweepSettingsDialog& Tmainbifurc::settingsDialog() const { return *forms().bifsettings; }

void Tmainbifurc::publishIndices(const BifurcationSettings& settings) { state().BifVarIndex = settings.variable; }

void Tmainbifurc::clampIndices()
{
    ModelState& s = state();
    clampIndex(s.BifVarIndex, s.NumVariables);
    // The base brings SweepParIndex into range; without this call only the variable's index would
    // be.
    SweepAnalysisWindow::clampIndices();
}

void Tmainbifurc::formClose()
{
    // This flag belongs to the shared model state, so it would outlive the closed window.
    state().ShowAxisNumbers = true;
    EnableAllWindows();
}
