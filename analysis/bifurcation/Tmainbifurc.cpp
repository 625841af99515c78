// The bifurcation diagram window.
#include "analysis/bifurcation/Tmainbifurc.h"

#include "analysis/bifurcation/Tbifsettings.h"
#include "analysis/plot/PlotHelpers.h"
#include "analysis/common/SweepWindowParts.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/core/ModelState.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"
#include "shell/WindowSwitch.h"

namespace {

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

}

Tmainbifurc::Tmainbifurc() : LinePlotWindow(bifurcationRow())
{
    addWindowCommand(QStringLiteral("&Parameters..."), QStringLiteral("Show1"), QStringLiteral("Parameters2"),
                     [this] { Show1Click(); });
    addWindowCommand(QStringLiteral("&Settings..."), QStringLiteral("Settings2"), QStringLiteral("Settings1"),
                     [this] { Settings2Click(); });

    mainWindowLink().bindCommand({"BifurcationDiagram1", "ToolBifurcation", "BifurcationDiagram2"}, [this] {
        resetMultiPlot(true);
        FillBifSettings();
    });
    setRecomputeBranch(
        RecomputeBranch::Bifurcation,
        [this](int code) { return code == RecomputeCode::Bifurcation && isVisible(); },
        [this] {
            repaint();
            ComputeBifurcation();
            markCurrentInUse();
            plotComputation(*data());
        });
}

void Tmainbifurc::Show1Click() { openParameters(RecomputeCode::Bifurcation); }

void Tmainbifurc::Settings2Click()
{
    showInFront(*forms().bifsettings);
    setEnabled(false);
    ModelState& s = state();
    clampIndex(s.BifVarIndex, s.NumVariables);
    clampIndex(s.SweepParIndex, s.NumParameters);
}

void Tmainbifurc::formClose()
{
    state().ShowAxisNumbers = true;
    EnableAllWindows();
}

void Tmainbifurc::multiPlotAdd() { openParameters(RecomputeCode::Bifurcation, ParametersLock::None); }
