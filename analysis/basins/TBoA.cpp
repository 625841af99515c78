// The image window of the basins of attraction.
#include "analysis/basins/TBoA.h"

#include "analysis/basins/TBasins.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/core/Recompute.h"
#include "shell/TParameters.h"

namespace {

BasinImageConfig basinsRow()
{
    BasinImageConfig row;
    row.objectName = QStringLiteral("BoA");
    row.caption = QStringLiteral("Basin of Atraction");
    row.lowestSavedClass = Divergence;
    return row;
}

}

TBoA::TBoA() : BasinImageWindow(basinsRow())
{
    mainWindowLink().bindCommand({"BasinofAttraction1", "ToolBasins"}, [] { InitBasinsSettings(); });
    setRecomputeBranch(
        RecomputeBranch::Basins, [this](int code) { return code == RecomputeCode::Basins && isVisible(); },
        [] { ComputeBasins(); });
}

void TBoA::Parameters1Click() { openParameters(RecomputeCode::Basins); }

void TBoA::PlotSettings1Click() { showInFront(*forms().Basins); }
