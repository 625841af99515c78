// The settings dialog of the phase plot; its OK computes and draws the current series.
#include "analysis/phase/Tform2dsettings.h"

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

#include "analysis/phase/PhasePlotRun.h"
#include "analysis/phase/Tplot2Dmain.h"
#include "analysis/plot/ModelRun.h"
#include "analysis/plot/PlotHelpers.h"
#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "platform/Refusal.h"
#include "shell/Forms.h"
#include "shell/model/ModelState.h"
#include "stepping/Noise.h"

namespace {

constexpr int CycleFindingPoints = 100;

}

Tform2dsettings::Tform2dsettings()
    : MervikWindow(QStringLiteral("form2dsettings"), QStringLiteral("Settings Phase Plot"))
{
    useDialogFrame();

    Label1 = namedLabel("Label1", QStringLiteral("Variable X-axis"));
    varp1 = namedList("varp1");
    Label2 = namedLabel("Label2", QStringLiteral("Variable Y-axis"));
    varp2 = namedList("varp2");
    Label3 = namedLabel("Label3", QStringLiteral("# Points Plotted :"));
    SpinEdit1 = namedSpinEdit("SpinEdit1", 2, 10000000, 10000);
    timeedit1 = namedEdit("timeedit1", QStringLiteral("1"));
    Label4 = namedLabel("Label4", QStringLiteral("# Points Not Plotted :"));
    SpinEdit2 = namedSpinEdit("SpinEdit2", 0, 100000, 1000);
    timeedit2 = namedEdit("timeedit2", QStringLiteral("50"));
    plotboxes = namedCheckBox("plotboxes", QStringLiteral("       Plot Squares"));
    connectBox = namedCheckBox("connect", QStringLiteral("       Connect Points"));

    GroupBox1 = new QGroupBox(QStringLiteral("Settings"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* settings = new QGridLayout(GroupBox1);
    settings->addWidget(Label1, 0, 0);
    settings->addWidget(varp1, 0, 1);
    settings->addWidget(Label2, 1, 0);
    settings->addWidget(varp2, 1, 1);
    // The spin edits and the time edits share their places; the model's kind shows one.
    settings->addWidget(Label3, 2, 0);
    settings->addWidget(SpinEdit1, 2, 1);
    settings->addWidget(timeedit1, 2, 1);
    settings->addWidget(Label4, 3, 0);
    settings->addWidget(SpinEdit2, 3, 1);
    settings->addWidget(timeedit2, 3, 1);
    settings->addWidget(plotboxes, 4, 0, 1, 2);
    settings->addWidget(connectBox, 5, 0, 1, 2);
    settings->addWidget(scaling.ManScal, 6, 0, 1, 2);
    timeedit1->hide();
    timeedit2->hide();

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

    QObject::connect(okbutton, &QPushButton::clicked, this, [this] { runCommand([this] { okbuttonClick(); }); });
    QObject::connect(canbutton, &QPushButton::clicked, this, [this] { canbuttonClick(); });
}

void Tform2dsettings::okbuttonClick()
{
    ModelState& s = state();
    const PhaseRunSettings run = readPhaseRun(*this, s, PhaseRun::Fresh);
    if (!s.ModelIsDiscrete
        && !timeWindowAccepted(run.settings.startTime, run.settings.endTime, s.RungeKuttaStepSize)) {
        timeedit1->setText(QStringLiteral("0"));
        timeedit2->setText(QStringLiteral("50"));
        return;
    }
    const VaryingParameterChoice choice = varying.read();
    if (const std::optional<Refusal> refusal = validatePhaseRun(run, s)) {
        showRefusal(*refusal);
        return;
    }
    reseedIfFixed(s);
    Tplot2Dmain& window = *forms().plot2Dmain;
    window.setEnabled(true);
    hide();
    s.ShowAxisNumbers = true;
    window.markCurrentInUse();
    std::optional<ParameterSetting> first;
    if (choice.parameter >= 1)
        first = ParameterSetting{choice.parameter, choice.min};
    computePhaseRun(run, first);
    if (!window.isEnabled())
        return;  // the scaling was refused and the dialog is back
    Plot(*window.label1, *window.graph, *window.data(), window);
    window.startSlider(choice);
    showInFront(window);
}

void Tform2dsettings::canbuttonClick() { close(); }

void Tform2dsettings::prepareCycleFinding(int transient)
{
    SpinEdit1->setValue(CycleFindingPoints);
    SpinEdit2->setValue(transient);
    plotboxes->setChecked(true);
}

void Tform2dsettings::plotWindowClosed()
{
    scaling.ManScal->setChecked(false);
    for (QLineEdit* bound : {scaling.scminx, scaling.scmaxx, scaling.scminy, scaling.scmaxy})
        bound->setText(QStringLiteral(" "));
}

void Tform2dsettings::formClose() { forms().plot2Dmain->setEnabled(true); }

void Tform2dsettings::formActivate()
{
    const bool discrete = state().ModelIsDiscrete;
    SpinEdit1->setVisible(discrete);
    SpinEdit2->setVisible(discrete);
    timeedit1->setVisible(!discrete);
    timeedit2->setVisible(!discrete);
    if (discrete) {
        Label3->setText(QStringLiteral("# Points Plotted :"));
        Label4->setText(QStringLiteral("# Points Not Plotted :"));
        plotboxes->setEnabled(true);
        connectBox->setEnabled(true);
    } else {
        Label3->setText(QStringLiteral("Start plotting at time :"));
        Label4->setText(QStringLiteral("End plotting at time :"));
        plotboxes->setChecked(false);
        connectBox->setChecked(true);
        connectBox->setEnabled(false);
    }
}

void FillPhaseSettings()
{
    Tform2dsettings& dialog = *forms().form2dsettings;
    const ModelState& s = state();
    const std::vector<std::string> names = variableNames(s, true);
    fillNameList(dialog.varp1, names, 0);
    fillNameList(dialog.varp2, names, 1);
    dialog.varying.fill(s);
    showInFront(dialog);
}

bool ComputePhasePlot(const std::optional<ParameterSetting>& parameterFirst)
{
    ModelState& s = state();
    const PhaseRun kind = forms().plot2Dmain->continuing() ? PhaseRun::Continuation : PhaseRun::Fresh;
    const PhaseRunSettings run = readPhaseRun(*forms().form2dsettings, s, kind);
    if (const std::optional<Refusal> refusal = validatePhaseRun(run, s)) {
        showRefusal(*refusal);
        return false;
    }
    computePhaseRun(run, parameterFirst);
    return true;
}
