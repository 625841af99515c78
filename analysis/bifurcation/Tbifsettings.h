// The settings dialog of the bifurcation diagram: the sweep dialog with the plotted
// variable, the numbers of plotted and not plotted points per column, and the columns'
// start and direction.
#pragma once

#include "analysis/bifurcation/core/BifurcationCore.h"
#include "analysis/common/SweepSettingsDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

class Tbifsettings : public SweepAnalysisDialog<BifurcationSettings> {
    Q_OBJECT
public:
    Tbifsettings();

    QLabel* const parlabel1 = parameterLabel;
    QLabel* plotvarlabel = nullptr;
    QComboBox* vartext = nullptr;     // the plotted variable: item index + 1 is its slot
    QLabel* Label1 = nullptr;
    QSpinBox* NumPP = nullptr;        // points plotted per column
    QLabel* Label2 = nullptr;
    QSpinBox* NumNPP = nullptr;       // transient steps per column
    QCheckBox* inicheck = nullptr;    // each column goes on from the previous one
    QCheckBox* CheckBox2 = nullptr;   // from right to left

protected:
    SweepAnalysisWindow<BifurcationSettings>& window() const override;
    // The variables with the plot variables.
    void fillOwnLists(const ModelState& s) override;
    void readOwnSettings(BifurcationSettings& settings) const override;
};
