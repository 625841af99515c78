// The settings dialog of the bifurcation diagram; its OK sweeps and draws the current
// series.
#include "analysis/bifurcation/Tbifsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "analysis/bifurcation/core/BifurcationCore.h"
#include "analysis/bifurcation/Tmainbifurc.h"
#include "analysis/plot/PlotHelpers.h"
#include "analysis/plot/SeriesRedrawLock.h"
#include "analysis/common/SweepWindowParts.h"
#include "platform/DialogParts.h"
#include "platform/plot/PlotSeries.h"
#include "platform/plot/PlotWidget.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"
#include "shell/ProgressScope.h"

namespace {

using BifurcationRun = SweepRun<BifurcationSettings>;

BifurcationRun readRun(const Tbifsettings& dialog, Tmainbifurc& window)
{
    BifurcationRun run;
    BifurcationSettings& settings = run.settings;
    settings.variable = dialog.vartext->currentIndex() + 1;
    settings.parameter = dialog.partext->currentIndex() + 1;
    settings.points = spinEditValue(dialog.NumPP);
    settings.transient = spinEditValue(dialog.NumNPP);
    settings.min = rangeValue(dialog.bmintext);
    settings.max = rangeValue(dialog.bmaxtext);
    settings.initializeOnPrevious = dialog.inicheck->isChecked();
    settings.rightToLeft = dialog.CheckBox2->isChecked();
    run.scaling = dialog.scaling.read();
    // The field's width now: the run changes nothing of the window's size.
    settings.resolution = sweepResolution(dialog.resolution, window);
    return run;
}

std::optional<BifurcationRun> checkedRun(const Tbifsettings& dialog, Tmainbifurc& window)
{
    return checkedSweepRun(readRun(dialog, window), validateBifurcation);
}

// Sweeps a run that checkedRun accepted into the current series, unless its manual
// scaling is refused.
void computeRun(Tbifsettings& dialog, Tmainbifurc& window, const BifurcationRun& run)
{
    ModelState& s = state();
    const BifurcationSettings& settings = run.settings;
    PlotSeries& series = *window.data();
    PlotIni(false, false, series);
    s.BifVarIndex = settings.variable;
    s.SweepParIndex = settings.parameter;
    if (!run.scaling) {
        ManualScalingGroup::refuse(dialog, window);
        return;
    }
    PlotWidget& graph = *window.graph;
    if (run.scaling->manual) {
        Manualscal(graph, settings.max, settings.min, run.scaling->yMax, run.scaling->yMin);
    } else {
        graph.leftAxis().setAutoScale(true);
        graph.bottomAxis().setAutoScale(false);
        graph.bottomAxis().setRange(static_cast<double>(settings.min), static_cast<double>(settings.max));
    }
    // Laid out and shown before the sweep, so that the diagram grows on screen. A failed
    // step of an earlier computation is not this sweep's: no "Overflow" while it runs.
    s.ComputationAborted = false;
    window.plotComputation(series);
    {
        SeriesRedrawLock lock(series);
        ProgressScope progress;
        SeriesSweepSink sink(series);
        computeBifurcation(s, settings, sink, progress);
        graph.bottomAxis().setAutoScale(false);
        graph.bottomAxis().setRange(static_cast<double>(std::min(settings.min, settings.max)),
                                    static_cast<double>(std::max(settings.min, settings.max)));
    }
    showInFront(window);
}

}

Tbifsettings::Tbifsettings()
    : MervikWindow(QStringLiteral("bifsettings"), QStringLiteral("Settings Bifurcation Diagram"))
{
    QVBoxLayout* layout = useDialogFrame();

    parlabel1 = namedLabel("parlabel1", QStringLiteral("Parameter :"));
    partext = namedList("partext");
    bminlabel = namedLabel("bminlabel", QStringLiteral("Min Value "));
    bmintext = namedEdit("bmintext", QStringLiteral("0"));
    bmaxlabel = namedLabel("bmaxlabel", QStringLiteral("Max Value "));
    bmaxtext = namedEdit("bmaxtext", QStringLiteral("1.4"));
    plotvarlabel = namedLabel("plotvarlabel", QStringLiteral("Plot Variable : "));
    vartext = namedList("vartext");
    Label1 = namedLabel("Label1", QStringLiteral("# Plotted Points :"));
    NumPP = namedSpinEdit("NumPP", 1, 100000, 100);
    Label2 = namedLabel("Label2", QStringLiteral("# Not Plotted  Points :"));
    NumNPP = namedSpinEdit("NumNPP", 0, 100000, 300);
    inicheck = namedCheckBox("inicheck", QStringLiteral("     Initialize on previous value"));
    CheckBox2 = namedCheckBox("CheckBox2", QStringLiteral("     Compute from right to left"));

    GroupBox1 = new QGroupBox(QStringLiteral("Settings"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* settings = new QGridLayout(GroupBox1);
    settings->addWidget(parlabel1, 0, 0);
    settings->addWidget(partext, 0, 1);
    settings->addWidget(bminlabel, 1, 0);
    settings->addWidget(bmintext, 1, 1);
    settings->addWidget(bmaxlabel, 2, 0);
    settings->addWidget(bmaxtext, 2, 1);
    settings->addWidget(plotvarlabel, 3, 0);
    settings->addWidget(vartext, 3, 1);
    settings->addWidget(Label1, 4, 0);
    settings->addWidget(NumPP, 4, 1);
    settings->addWidget(Label2, 5, 0);
    settings->addWidget(NumNPP, 5, 1);
    settings->addWidget(inicheck, 6, 0, 1, 2);
    settings->addWidget(CheckBox2, 7, 0, 1, 2);
    settings->addWidget(resolution.CheckBox1, 8, 0);
    settings->addWidget(resolution.resol, 8, 1);

    layout->addWidget(GroupBox1);
    layout->addWidget(scaling.GroupBox2);
    layout->addWidget(scaling.ManScal);
    const OkCancelButtons buttons =
        addOkCancelRow(layout, "Button1", "Button2", [this] { Button1Click(); }, [this] { Button2Click(); });
    Button1 = buttons.ok;
    Button2 = buttons.cancel;

    connect(partext, &QComboBox::currentIndexChanged, this, [this] { partextChange(); });
}

void Tbifsettings::Button1Click()
{
    Tmainbifurc& window = *forms().mainbifurc;
    const std::optional<BifurcationRun> run = checkedRun(*this, window);
    if (!run)
        return;
    window.setEnabled(true);
    hide();
    state().ShowAxisNumbers = true;
    window.markCurrentInUse();
    computeRun(*this, window, *run);
    if (!window.isEnabled())
        return;  // the scaling was refused and the dialog is back
    window.plotComputation(*window.data());
}

void Tbifsettings::Button2Click() { close(); }

void Tbifsettings::partextChange()
{
    const std::string name = parameterNameAt(partext->currentIndex() + 1);
    bmaxlabel->setText(rangeLabel("Max Value ", name));
    bminlabel->setText(rangeLabel("Min Value ", name));
}

void Tbifsettings::formClose() { forms().mainbifurc->setEnabled(true); }

void FillBifSettings()
{
    Tbifsettings& dialog = *forms().bifsettings;
    const ModelState& s = state();
    fillNameList(dialog.vartext, variableNames(s, true));
    dialog.resolution.offer(plotFieldWidth(*forms().mainbifurc));
    fillNameList(dialog.partext, parameterNames(s));
    dialog.partextChange();
    showInFront(dialog);
}

void ComputeBifurcation()
{
    Tbifsettings& dialog = *forms().bifsettings;
    Tmainbifurc& window = *forms().mainbifurc;
    if (const std::optional<BifurcationRun> run = checkedRun(dialog, window))
        computeRun(dialog, window, *run);
}
