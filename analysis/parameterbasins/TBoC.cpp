// The image window of the parameter basins.
#include "analysis/parameterbasins/TBoC.h"

#include "analysis/parameterbasins/TPerCycles.h"
#include "shell/Forms.h"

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
    // Class numbers follow the list of candidate periods: classifyCell returns the index plus 1,
    // so 1 is the class of the first listed period.
    row.lowestSavedClass = 1;
    row.commandItems = {"ParameterBasinsforPeriodicCycles1", "ToolParBasins"};
    row.recomputeCode = RecomputeCode::ParameterBasins;
    row.recomputeBranch = RecomputeBranch::ParameterBasins;
    return row;
}

// The initialiser is positional. The horizontal and vertical members have the same type, so
// swapping them would still compile and turn the image's axes round. The lambda at the end gives
// the number of candidate periods, which is also the highest class that stands for a period: with
// three periods listed, the found classes are 1 to 3.
const BasinImageKind<ParameterBasinsSettings> ParameterBasinsKind{
    validateParameterBasinsModel, validateParameterBasins, computeParameterBasinsImage, &ModelState::ParameterNames,
    &ParameterBasinsSettings::horizontalParameter, &ParameterBasinsSettings::verticalParameter,
    &ParameterBasinsSettings::transient, &ParameterBasinsSettings::epsilon, &ParameterBasinsSettings::domain,
    [](const ParameterBasinsSettings& settings) { return static_cast<int>(settings.periods.size()); }};

}

TBoC::TBoC() : BasinAnalysisWindow(parameterBasinsRow(), ParameterBasinsKind) {}

// Looked up on each call instead of being kept, so the window can be constructed before the
// dialog. The dialog must exist by the time of the call.
BasinSettingsDialog& TBoC::settingsDialog() const { return *forms().PerCycles; }
