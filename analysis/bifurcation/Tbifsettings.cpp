// The settings dialog of the bifurcation diagram; its OK does not reseed the noise
// generator.
#include "analysis/bifurcation/Tbifsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include "analysis/bifurcation/Tmainbifurc.h"
#include "platform/DialogParts.h"
#include "shell/Forms.h"

namespace {

// Adds the bifurcation diagram's own controls to the shared sweep dialog and turns them into
// settings. The constructor builds the controls, fillOwnLists offers the names of the loaded
// model, and readOwnSettings copies the choices into the settings that validateBifurcation checks.
SweepDialogConfig bifurcationDialogRow()
{
    return {.objectName = QStringLiteral("bifsettings"), .caption = QStringLiteral("Settings Bifurcation Diagram"),
            .parameterLabelName = "parlabel1", .checkIndent = QStringLiteral("     ")};
}

}

Tbifsettings::Tbifsettings() : SweepAnalysisDialog(bifurcationDialogRow())
{
    plotvarlabel = namedLabel("plotvarlabel", QStringLiteral("Plot Variable : "));
    vartext = namedList("vartext");
    Label1 = namedLabel("Label1", QStringLiteral("# Plotted Points :"));
    // The least values match validateBifurcation: 1 plotted point and 0 skipped ones. The total
    // over all columns is limited only there.
    NumPP = namedSpinEdit("NumPP", 1, 100000, 100);
    Label2 = namedLabel("Label2", QStringLiteral("# Not Plotted  Points :"));
    NumNPP = namedSpinEdit("NumNPP", 0, 100000, 300);
    inicheck = namedCheckBox("inicheck", QStringLiteral("     Initialize on previous value"));
    CheckBox2 = namedCheckBox("CheckBox2", QStringLiteral("     Compute from right to left"));
    // The rows take copies of the pointers, so every control must exist before this call.
    layOut({{plotvarlabel, vartext}, {Label1, NumPP}, {Label2, NumNPP}, {inicheck}, {CheckBox2}});
}

SweepAnalysisWindow<BifurcationSettings>& Tbifsettings::window() const { return *forms().mainbifurc; }

void Tbifsettings::fillOwnLists(const ModelState& s) { fillNameList(vartext, variableNames(s, true)); }

void Tbifsettings::readOwnSettings(BifurcationSettings& settings) const
{
    // An empty selection has index -1 and so gives slot 0, which validateBifurcation refuses.
    settings.variable = vartext->currentIndex() + 1;
    settings.points = spinEditValue(NumPP);
    settings.transient = spinEditValue(NumNPP);
    settings.initializeOnPrevious = inicheck->isChecked();
    settings.rightToLeft = CheckBox2->isChecked();
}
