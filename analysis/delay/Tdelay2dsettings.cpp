// The settings dialog of the delay plot; its OK computes and draws the plot.
#include "analysis/delay/Tdelay2dsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "analysis/delay/DelayPlotCore.h"
#include "analysis/delay/Tdelay2Dmain.h"
#include "analysis/plot/ModelRun.h"
#include "analysis/plot/PlotHelpers.h"
#include "analysis/plot/PlotSeriesSink.h"
#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "platform/NumberText.h"
#include "platform/Refusal.h"
#include "shell/Forms.h"
#include "shell/model/ModelState.h"
#include "stepping/Noise.h"

namespace {

constexpr int DefaultDelay = 1;
constexpr int DefaultPointsPlotted = 10000;
constexpr int DefaultPointsNotPlotted = 1000;

// What one run takes from the dialog, read in one go.
struct DelayRun {
    DelayPlotSettings settings;
    std::optional<ScalingChoice> scaling;   // nothing: the bounds are not numbers
    bool points = false;                    // "Plot Squares"
    bool lines = false;                     // "Connect Points"
};

long double realIn(const QLineEdit* field) { return parseReal(field->text().toStdString()); }

DelayRun readRun(const Tdelay2dsettings& dialog, const ModelState& s)
{
    DelayRun run;
    DelayPlotSettings& settings = run.settings;
    settings.discrete = s.ModelIsDiscrete;
    settings.variable = dialog.varp1->currentIndex() + 1;
    if (settings.discrete) {
        settings.delaySteps = spinEditValue(dialog.varp2);
        settings.pointsPlotted = spinEditValue(dialog.SpinEdit2);
        settings.pointsNotPlotted = spinEditValue(dialog.SpinEdit3);
    } else {
        settings.startTime = realIn(dialog.timeedit1);
        settings.endTime = realIn(dialog.timeedit2);
        settings.delayTime = realIn(dialog.delayedit);
    }
    run.scaling = dialog.scaling.read();
    run.points = dialog.PlotBoxes->isChecked();
    run.lines = dialog.ConnectPoints->isChecked();
    return run;
}

// Computes a run whose counts are taken into the window's series.
void computeRun(const DelayRun& run, const DelayCounts& counts, const std::optional<ParameterSetting>& parameterFirst)
{
    ModelState& s = state();
    Tdelay2Dmain& window = *forms().delay2Dmain;
    PlotSeries& series = window.delayData;
    PlotIni(run.points, run.lines, series);
    s.DelayVarIndex = run.settings.variable;
    s.DelaySteps = counts.DelaySteps;
    if (!run.scaling) {
        ManualScalingGroup::refuse(*forms().delay2dsettings, window);
        return;
    }
    const ScalingChoice& scaling = *run.scaling;
    if (scaling.manual)
        Manualscal(*window.graph, scaling.xMax, scaling.xMin, scaling.yMax, scaling.yMin);
    else
        NotManualscal(*window.graph);
    if (parameterFirst)
        s.ParameterValues[parameterFirst->parameter] = parameterFirst->value;
    PlotSeriesSink sink(series);
    computeDelayPlot(s, run.settings.variable, counts, sink);
}

}

Tdelay2dsettings::Tdelay2dsettings()
    : MervikWindow(QStringLiteral("delay2dsettings"), QStringLiteral("Settings Delay Plot"))
{
    useDialogFrame();
    setWindowFlag(Qt::WindowMinimizeButtonHint);

    Label1 = namedLabel("Label1", QStringLiteral("Variable"));
    varp1 = namedList("varp1");
    Label2 = namedLabel("Label2", QStringLiteral("Delay Time"));
    varp2 = namedSpinEdit("varp2", 1, 20, DefaultDelay);
    delayedit = namedEdit("delayedit", QStringLiteral("1"));
    Label3 = namedLabel("Label3", QStringLiteral("# Points Plotted :"));
    SpinEdit2 = namedSpinEdit("SpinEdit2", 2, 10000000, DefaultPointsPlotted);
    timeedit1 = namedEdit("timeedit1", QStringLiteral("1"));
    Label4 = namedLabel("Label4", QStringLiteral("# Points Not Plotted :"));
    SpinEdit3 = namedSpinEdit("SpinEdit3", 0, 100000, DefaultPointsNotPlotted);
    timeedit2 = namedEdit("timeedit2", QStringLiteral("30"));
    PlotBoxes = namedCheckBox("PlotBoxes", QStringLiteral("       Plot Squares"));
    ConnectPoints = namedCheckBox("ConnectPoints", QStringLiteral("       Connect Points"));

    GroupBox1 = new QGroupBox(QStringLiteral("Settings"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* settings = new QGridLayout(GroupBox1);
    settings->addWidget(Label1, 0, 0);
    settings->addWidget(varp1, 0, 1);
    // The spin edits and the edits for times share their places; the model's kind
    // shows one of each pair.
    settings->addWidget(Label2, 1, 0);
    settings->addWidget(varp2, 1, 1);
    settings->addWidget(delayedit, 1, 1);
    settings->addWidget(Label3, 2, 0);
    settings->addWidget(SpinEdit2, 2, 1);
    settings->addWidget(timeedit1, 2, 1);
    settings->addWidget(Label4, 3, 0);
    settings->addWidget(SpinEdit3, 3, 1);
    settings->addWidget(timeedit2, 3, 1);
    settings->addWidget(PlotBoxes, 4, 0, 1, 2);
    settings->addWidget(ConnectPoints, 5, 0, 1, 2);
    settings->addWidget(scaling.ManScal, 6, 0, 1, 2);
    for (QWidget* continuousOnly : {static_cast<QWidget*>(delayedit), static_cast<QWidget*>(timeedit1),
                                    static_cast<QWidget*>(timeedit2)})
        continuousOnly->hide();

    okbutton = namedButton(QStringLiteral("OK"), "okbutton");
    canbutton = namedButton(QStringLiteral("Cancel"), "canbutton");

    auto* right = new QVBoxLayout;
    right->addWidget(varying.GroupBox3);
    right->addWidget(scaling.GroupBox2);
    auto* groups = new QHBoxLayout;
    groups->addWidget(GroupBox1);
    groups->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(groups);
    layout->addLayout(buttonRow({okbutton, canbutton}));

    connect(okbutton, &QPushButton::clicked, this, [this] { runCommand([this] { okbuttonClick(); }); });
    connect(canbutton, &QPushButton::clicked, this, [this] { canbuttonClick(); });
}

void Tdelay2dsettings::okbuttonClick()
{
    ModelState& s = state();
    const DelayRun run = readRun(*this, s);
    if (!s.ModelIsDiscrete
        && !timeWindowAccepted(run.settings.startTime, run.settings.endTime, s.RungeKuttaStepSize)) {
        timeedit1->setText(QStringLiteral("0"));
        timeedit2->setText(QStringLiteral("50"));
        return;
    }
    const VaryingParameterChoice choice = varying.read();
    const DelayCountsOrRefusal counts = delayCounts(run.settings, s);
    if (!counts.counts) {
        showRefusal(counts.refusal);
        return;
    }
    reseedIfFixed(s);
    Tdelay2Dmain& window = *forms().delay2Dmain;
    window.setEnabled(true);
    hide();
    s.ShowAxisNumbers = true;
    std::optional<ParameterSetting> first;
    if (choice.parameter >= 1)
        first = ParameterSetting{choice.parameter, choice.min};
    computeRun(run, *counts.counts, first);
    if (!window.isEnabled())
        return;  // the scaling was refused and the dialog is back
    Plot(*window.label1, *window.graph, window.delayData, window);
    window.startSlider(choice);
    showInFront(window);
}

void Tdelay2dsettings::canbuttonClick() { close(); }

void Tdelay2dsettings::plotWindowClosed()
{
    scaling.ManScal->setChecked(false);
    for (QLineEdit* bound : {scaling.scminx, scaling.scmaxx, scaling.scminy, scaling.scmaxy})
        bound->setText(QStringLiteral(" "));
    varp2->setValue(DefaultDelay);
    SpinEdit2->setValue(DefaultPointsPlotted);
    SpinEdit3->setValue(DefaultPointsNotPlotted);
}

void Tdelay2dsettings::formClose() { forms().delay2Dmain->setEnabled(true); }

void Tdelay2dsettings::formActivate()
{
    const bool discrete = state().ModelIsDiscrete;
    for (QWidget* spin : {varp2, SpinEdit2, SpinEdit3})
        spin->setVisible(discrete);
    for (QWidget* edit : {delayedit, timeedit1, timeedit2})
        edit->setVisible(!discrete);
    if (discrete) {
        Label3->setText(QStringLiteral("# Points Plotted :"));
        Label4->setText(QStringLiteral("# Points Not Plotted :"));
        ConnectPoints->setEnabled(true);
    } else {
        Label3->setText(QStringLiteral("Start plotting at time :"));
        Label4->setText(QStringLiteral("End plotting at time :"));
        ConnectPoints->setEnabled(false);
        PlotBoxes->setChecked(false);
        ConnectPoints->setChecked(true);
    }
}

void FillDelaySettings()
{
    Tdelay2dsettings& dialog = *forms().delay2dsettings;
    const ModelState& s = state();
    fillNameList(dialog.varp1, variableNames(s, true));
    dialog.varying.fill(s);
    showInFront(dialog);
}

bool ComputeDelayPlot(const std::optional<ParameterSetting>& parameterFirst)
{
    const ModelState& s = state();
    const DelayRun run = readRun(*forms().delay2dsettings, s);
    const DelayCountsOrRefusal counts = delayCounts(run.settings, s);
    if (!counts.counts) {
        showRefusal(counts.refusal);
        return false;
    }
    computeRun(run, *counts.counts, parameterFirst);
    return true;
}
