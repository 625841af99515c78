// The image window of the basins of attraction.
#include "analysis/basins/TBoA.h"

#include "analysis/basins/TBasins.h"
#include "shell/Forms.h"

namespace {

// Describes the basin image window as data for the shared window class: basinsRow gives its names,
// menu items and recompute code, and BasinsKind the checks, the computation and the settings
// members to read. Window and dialog reach each other through forms().
BasinImageConfig basinsRow()
{
    BasinImageConfig row;
    row.objectName = QStringLiteral("BoA");
    row.caption = QStringLiteral("Basin of Atraction");
    row.lowestSavedClass = Divergence;
    row.commandItems = {"BasinofAttraction1", "ToolBasins"};
    row.recomputeCode = RecomputeCode::Basins;
    row.recomputeBranch = RecomputeBranch::Basins;
    return row;
}

// Member pointers let the shared code read these settings without knowing their type.
const BasinImageKind<BasinsSettings> BasinsKind{
    validateBasinsModel, validateBasins, computeBasinsImage, &ModelState::VariableNames,
    &BasinsSettings::horizontalVariable, &BasinsSettings::verticalVariable, &BasinsSettings::transient,
    &BasinsSettings::epsilon, &BasinsSettings::domain,
    [](const BasinsSettings& settings) { return static_cast<int>(settings.cycles.size()); }};

}

TBoA::TBoA() : BasinAnalysisWindow(basinsRow(), BasinsKind) {}

BasinSettingsDialog& TBoA::settingsDialog() const { return *forms().Basins; }
