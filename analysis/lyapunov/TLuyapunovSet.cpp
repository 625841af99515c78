// The settings dialog of the largest Lyapunov exponent; its OK sweeps and draws the
// exponents.
#include "analysis/lyapunov/TLuyapunovSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

#include "analysis/lyapunov/core/LyapunovCore.h"
#include "analysis/lyapunov/TLuyapunovPlot.h"
#include "analysis/plot/PlotHelpers.h"
#include "analysis/common/SweepWindowParts.h"
#include "platform/DialogParts.h"
#include "platform/plot/PlotWidget.h"
#include "shell/Forms.h"
#include "shell/core/ModelState.h"
#include "shell/ProgressScope.h"
#include "stepping/core/Noise.h"

namespace {

using LyapunovRun = SweepRun<LyapunovSettings>;

LyapunovRun readRun(const TLuyapunovSet& dialog, TLuyapunovPlot& window)
{
    LyapunovRun run;
    LyapunovSettings& settings = run.settings;
    settings.parameter = dialog.partext->currentIndex() + 1;
    settings.iterations = spinEditValue(dialog.NumIt);
    settings.transient = spinEditValue(dialog.Initialit);
    settings.min = rangeValue(dialog.bmintext);
    settings.max = rangeValue(dialog.bmaxtext);
    settings.epsilon = editReal(dialog.Epsilon);
    run.scaling = dialog.scaling.read();
    settings.resolution = sweepResolution(dialog.resolution, window);
    return run;
}

std::optional<LyapunovRun> checkedRun(const TLuyapunovSet& dialog, TLuyapunovPlot& window)
{
    return checkedSweepRun(readRun(dialog, window), validateLyapunov);
}

// Sweeps a run that checkedRun accepted into the exponent series, unless its manual
// scaling is refused. The series stays inactive, so nothing is drawn until the caller
// draws the window.
void computeRun(TLuyapunovSet& dialog, TLuyapunovPlot& window, const LyapunovRun& run)
{
    ModelState& s = state();
    PlotIni(false, true, window.data);
    s.SweepParIndex = run.settings.parameter;
    if (!run.scaling) {
        ManualScalingGroup::refuse(dialog, window);
        return;
    }
    PlotWidget& graph = *window.graph;
    const SweepBounds bounds = lyapunovBounds(run.settings);
    if (run.scaling->manual)
        Manualscal(graph, bounds.max, bounds.min, run.scaling->yMax, run.scaling->yMin);
    else
        NotManualscal(graph);
    window.null_line.clear();
    window.null_line.addPoint(static_cast<double>(bounds.min), 0);
    window.null_line.addPoint(static_cast<double>(bounds.max), 0);
    {
        ProgressScope progress;
        SeriesSweepSink sink(window.data);
        computeLyapunov(s, run.settings, sink, progress);
        graph.bottomAxis().setAutoScale(false);
        graph.bottomAxis().setRange(static_cast<double>(bounds.min), static_cast<double>(bounds.max));
    }
    showInFront(window);
}

}

TLuyapunovSet::TLuyapunovSet()
    : MervikWindow(QStringLiteral("LuyapunovSet"), QStringLiteral("Settings Luyapunov Exponent"))
{
    QVBoxLayout* layout = useDialogFrame();

    Label1 = namedLabel("Label1", QStringLiteral("Parameter :"));
    partext = namedList("partext");
    bminlabel = namedLabel("bminlabel", QStringLiteral("Min Value "));
    bmintext = namedEdit("bmintext", QStringLiteral("0"));
    bmaxlabel = namedLabel("bmaxlabel", QStringLiteral("Max Value "));
    bmaxtext = namedEdit("bmaxtext", QStringLiteral("1.4"));
    Label2 = namedLabel("Label2", QStringLiteral("Size of Pertubation"));
    Epsilon = namedEdit("Epsilon", QStringLiteral("0.001"));
    Label3 = namedLabel("Label3", QStringLiteral("# Iterations:"));
    NumIt = namedSpinEdit("NumIt", 1, 100000, 100);
    Label4 = namedLabel("Label4", QStringLiteral("# Initial Iterations:"));
    Initialit = namedSpinEdit("Initialit", 0, 100000, 300);

    GroupBox1 = new QGroupBox(QStringLiteral("Settings"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* settings = new QGridLayout(GroupBox1);
    settings->addWidget(Label1, 0, 0);
    settings->addWidget(partext, 0, 1);
    settings->addWidget(bminlabel, 1, 0);
    settings->addWidget(bmintext, 1, 1);
    settings->addWidget(bmaxlabel, 2, 0);
    settings->addWidget(bmaxtext, 2, 1);
    settings->addWidget(Label2, 3, 0);
    settings->addWidget(Epsilon, 3, 1);
    settings->addWidget(Label3, 4, 0);
    settings->addWidget(NumIt, 4, 1);
    settings->addWidget(Label4, 5, 0);
    settings->addWidget(Initialit, 5, 1);
    settings->addWidget(resolution.CheckBox1, 6, 0);
    settings->addWidget(resolution.resol, 6, 1);

    layout->addWidget(GroupBox1);
    layout->addWidget(scaling.ManScal);
    layout->addWidget(scaling.GroupBox2);
    const OkCancelButtons buttons =
        addOkCancelRow(layout, "Button1", "Button2", [this] { Button1Click(); }, [this] { Button2Click(); });
    Button1 = buttons.ok;
    Button2 = buttons.cancel;
}

void TLuyapunovSet::Button1Click()
{
    TLuyapunovPlot& window = *forms().LuyapunovPlot;
    const std::optional<LyapunovRun> run = checkedRun(*this, window);
    if (!run)
        return;
    ModelState& s = state();
    reseedIfFixed(s);
    hide();
    window.setEnabled(true);
    s.ShowAxisNumbers = true;
    computeRun(*this, window, *run);
    if (!window.isEnabled())
        return;  // the scaling was refused and the dialog is back
    window.plotComputation(window.data);
    showInFront(window);
}

void TLuyapunovSet::Button2Click() { hide(); }

void InitLyapunovSettings()
{
    TLuyapunovSet& dialog = *forms().LuyapunovSet;
    dialog.partext->clear();
    dialog.resolution.offer(plotFieldWidth(*forms().LuyapunovPlot));
    fillNameList(dialog.partext, parameterNames(state()));
    const std::string name = parameterNameAt(dialog.partext->currentIndex() + 1);
    dialog.bmaxlabel->setText(rangeLabel("Max Value ", name));
    dialog.bminlabel->setText(rangeLabel("Min Value ", name));
    showInFront(dialog);
}

void ComputeLyapunov()
{
    TLuyapunovSet& dialog = *forms().LuyapunovSet;
    TLuyapunovPlot& window = *forms().LuyapunovPlot;
    if (const std::optional<LyapunovRun> run = checkedRun(dialog, window))
        computeRun(dialog, window, *run);
}
