// The image window of the parameter basins.
#include "analysis/parameterbasins/TBoC.h"

#include "analysis/parameterbasins/TPerCycles.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"

namespace {

BasinImageConfig parameterBasinsRow()
{
    BasinImageConfig row;
    row.objectName = QStringLiteral("BoC");
    row.caption = QStringLiteral("Parameter Basins for Periodic Cycles");
    row.saveAsCaption = QStringLiteral("Save As...");
    row.printCaption = QStringLiteral("Print...");
    row.closeCaption = QStringLiteral("Close");
    row.separatorAfterClose = false;
    row.parametersCaption = QStringLiteral("Parameters");
    row.lowestSavedClass = 1;
    return row;
}

}

TBoC::TBoC() : BasinImageWindow(parameterBasinsRow())
{
    mainWindowLink().bindCommand({"ParameterBasinsforPeriodicCycles1", "ToolParBasins"},
                                 [] { InitPerCyclesSettings(); });
    setRecomputeBranch(
        RecomputeBranch::ParameterBasins,
        [this](int code) { return code == RecomputeCode::ParameterBasins && isVisible(); },
        [] { ComputeParameterBasins(); });
}

void TBoC::Parameters1Click() { openParameters(RecomputeCode::ParameterBasins); }

void TBoC::PlotSettings1Click() { showInFront(*forms().PerCycles); }
