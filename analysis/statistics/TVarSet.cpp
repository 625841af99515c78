// The settings dialog of the series statistics.
#include "analysis/statistics/TVarSet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

#include "analysis/statistics/core/SeriesStatsCore.h"
#include "analysis/statistics/TSeriesinfo.h"
#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "shell/Forms.h"
#include "shell/MainWindowLink.h"
#include "shell/core/ModelState.h"

TVarSet::TVarSet() : MervikWindow(QStringLiteral("VarSet"), QStringLiteral("Settings Statistics"))
{
    useDialogFrame();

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

    Button2 = namedButton(QStringLiteral("Ok"), "Button2");
    Button1 = namedButton(QStringLiteral("Cancel"), "Button1");
    setDefaultButton(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttonRow({Button2, Button1}));

    connect(Button2, &QPushButton::clicked, this, [this] { runCommand([this] { Button2Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { runCommand([this] { Button1Click(); }); });
    mainWindowLink().bindCommand({"Statistics1", "ToolStatistics", "Statistics2"}, [] { ShowStatisticsSettings(); });
}

void TVarSet::Button2Click()
{
    ModelState& s = state();
    SeriesStatsSettings settings;
    settings.variable = clampedStatVariable(Variable->currentIndex() + 1, s);
    settings.points = spinEditValue(SpinEdit1);
    settings.transient = spinEditValue(SpinEdit2);
    if (const std::optional<Refusal> refusal = validateSeriesStats(settings)) {
        showRefusal(*refusal);
        return;
    }
    TSeriesinfo& window = *forms().Seriesinfo;
    s.StatVarIndex = settings.variable;
    window.StatPoints = settings.points;
    window.StatTransient = settings.transient;
    hide();
    window.ComputeSeriesStats();
    window.ShowSeriesStats();
}

void TVarSet::Button1Click() { close(); }

void ShowStatisticsSettings()
{
    TVarSet& dialog = *forms().VarSet;
    fillNameList(dialog.Variable, variableNames(state(), true));
    showInFront(dialog);
}
