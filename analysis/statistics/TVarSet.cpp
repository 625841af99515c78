// The settings dialog of the series statistics.
#include "analysis/statistics/TVarSet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "analysis/statistics/core/SeriesStatsCore.h"
#include "analysis/statistics/TSeriesinfo.h"
#include "platform/DialogParts.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/core/ModelState.h"

// Collects a variable, a transient length and a number of points, and hands them to the statistics
// window to compute. The constructor lays out the fields and binds the main window's command,
// whose handler fills the variable list before the dialog appears. Ok turns the fields into
// settings and starts the run only once they pass the check; a model change refreshes the list
// while the dialog is visible.
TVarSet::TVarSet() : MervikWindow(QStringLiteral("VarSet"), QStringLiteral("Settings Statistics"))
{
    QVBoxLayout* layout = useDialogFrame();

    Variable = namedList("Variable");
    SpinEdit2 = namedSpinEdit("SpinEdit2", 0, 100000, 100);
    SpinEdit1 = namedSpinEdit("SpinEdit1", 2, 100000, 100);
    GroupBox1 = new QGroupBox(QStringLiteral("Statistics"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* fields = new QGridLayout(GroupBox1);
    fields->addWidget(new QLabel(QStringLiteral("Variable")), 0, 0);
    fields->addWidget(Variable, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("# Transient")), 1, 0);
    fields->addWidget(SpinEdit2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("# Points")), 2, 0);
    fields->addWidget(SpinEdit1, 2, 1);

    layout->addWidget(GroupBox1);
    const OkCancelButtons buttons = addOkCancelRow(
        layout, "Button2", "Button1", [this] { Button2Click(); }, [this] { Button1Click(); }, QStringLiteral("Ok"));
    Button2 = buttons.ok;
    Button1 = buttons.cancel;
    // The handler looks the dialog up through forms() when the command runs, so nothing here
    // depends on forms() while the constructor is still working.
    mainWindowLink().bindCommand({"Statistics1", "ToolStatistics", "Statistics2"}, [] { ShowStatisticsSettings(); });
}

void TVarSet::Button2Click()
{
    ModelState& s = state();
    SeriesStatsSettings settings;
    // The list counts from 0 and the slots from 1. With nothing chosen currentIndex() is -1, which
    // gives slot 0, and the clamp raises it to 1.
    settings.variable = clampedStatVariable(Variable->currentIndex() + 1, s);
    settings.points = spinEditValue(SpinEdit1);
    settings.transient = spinEditValue(SpinEdit2);
    // A refusal returns ahead of hide(), so the dialog stays open with its entries for another
    // try.
    if (showIfRefused(validateSeriesStats(settings)))
        return;
    hide();
    forms().Seriesinfo->startRun(settings);
}

void TVarSet::Button1Click() { close(); }

void TVarSet::modelChanged()
{
    if (isVisible())
        refillNameList(Variable, variableNames(state(), true));
}

void ShowStatisticsSettings()
{
    TVarSet& dialog = *forms().VarSet;
    fillNameList(dialog.Variable, variableNames(state(), true));
    showInFront(dialog);
}
