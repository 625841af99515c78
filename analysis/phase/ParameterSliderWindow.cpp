// The parameter slider of the phase and delay plot windows.
#include "analysis/phase/ParameterSliderWindow.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>

#include "analysis/phase/core/SliderArithmetic.h"
#include "platform/Command.h"
#include "platform/core/NumberText.h"
#include "shell/core/ModelState.h"

namespace {

constexpr int NamePanel = 2;
constexpr int ValuePanel = 3;

}

ParameterSliderWindow::ParameterSliderWindow(const LinePlotConfig& config) : LinePlotWindow(config)
{
    ScrollBar1 = new QScrollBar(Qt::Horizontal, StatusBar1);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setRange(0, 100);
    // Every position is a parameter value to look at: a click in the trough goes one on.
    ScrollBar1->setPageStep(1);
    // Beside the panels, taking the rest of the status bar's width.
    StatusBar1->addPermanentWidget(ScrollBar1, 1);
    // Qt emits valueChanged for moves by the program too, so code that moves the slider must go
    // through setSliderMaximum or setSliderPosition, or it starts another run.
    connect(ScrollBar1, &QScrollBar::valueChanged, this,
            [this](int position) { runCommand([&] { ScrollBar1Change(position); }); });
}

// Lowering the maximum can move the slider: at position 80, a new maximum of 50 pulls it to 50.
// The signals are blocked because computePhaseRun calls this in the middle of a run, where that
// move would start a second one.
void ParameterSliderWindow::setSliderMaximum(int steps)
{
    const QSignalBlocker quiet(ScrollBar1);
    ScrollBar1->setMaximum(steps);
}

// Qt clamps the position to the slider's range, so the maximum has to be set first.
void ParameterSliderWindow::setSliderPosition(int position)
{
    const QSignalBlocker quiet(ScrollBar1);
    ScrollBar1->setValue(position);
}

// Just a refusal stops here; a failed run is still drawn and starts the slider. startSlider sets
// the parameter without computing, so the drawing agrees with the panels when the run already used
// that value, which computePhaseRun takes as parameterFirst.
void ParameterSliderWindow::finishFirstRun(RunOutcome outcome, const VaryingParameterChoice& choice)
{
    if (outcome == RunOutcome::Refused)
        return;  // the scaling was refused and the dialog is back
    plotComputation();
    startSlider(choice);
    showInFront(*this);
}

void ParameterSliderWindow::startSlider(const VaryingParameterChoice& choice)
{
    VaryingParameterGroup& group = varyingParameter();
    group.take(choice);
    // Set before the early return below, so a choice without a parameter also ends the previous
    // one's hold on the slider.
    m_parameter = choice.parameter;
    setSliderPosition(0);
    ScrollBar1->setEnabled(choice.parameter >= 1);
    if (choice.parameter < 1) {
        setStatusPanel(NamePanel, QString());
        setStatusPanel(ValuePanel, QString());
        return;
    }
    state().ParameterValues[choice.parameter] =
        sliderValue(group.VaryParMin, group.VaryParMax, ScrollBar1->maximum(), ScrollBar1->value());
    showParameter(choice.parameter);
}

void ParameterSliderWindow::followParameterChange()
{
    VaryingParameterGroup& group = varyingParameter();
    const int parameter = sliderParameter();
    if (parameter < 1)
        return;
    const long double value = state().ParameterValues[parameter];
    setStatusPanel(ValuePanel, QString::fromStdString(formatGeneral(value)));
    // The bounds must hold the value before it is turned into a position. With bounds 0 to 1 and a
    // new value of 1.5, the upper bound has to move first, since the old range has no step for
    // 1.5.
    widenSliderRange(group.VaryParMin, group.VaryParMax, value);
    // The slider has whole steps, so it may stand beside the exact value. The move is silent, so
    // the parameter is not rounded to the step.
    setSliderPosition(sliderPosition(group.VaryParMin, group.VaryParMax, ScrollBar1->maximum(), value));
}

void ParameterSliderWindow::ScrollBar1Change(int position)
{
    VaryingParameterGroup& group = varyingParameter();
    const int parameter = sliderParameter();
    if (parameter < 1)
        return;
    const long double value = sliderValue(group.VaryParMin, group.VaryParMax, ScrollBar1->maximum(), position);
    // The value is handed to the run and not written here, so that a run refused by its checks
    // leaves the model's parameter as it was.
    if (computeWithParameter(ParameterSetting{parameter, value}) == RunOutcome::Refused)
        return;
    plotComputation();
    // showParameter reads the model's state, so it has to follow the run that sets the value.
    showParameter(parameter);
}

// m_parameter itself is kept: parameter 5 gives 0 while the model has 3 parameters, and 5 again
// once it has that many.
int ParameterSliderWindow::sliderParameter() const
{
    // A parameter file may have shortened the model's list since the OK.
    return m_parameter <= state().NumParameters ? m_parameter : 0;
}

// The index is not checked here; callers pass a parameter from 1 to NumParameters.
void ParameterSliderWindow::showParameter(int parameter)
{
    const ModelState& s = state();
    setStatusPanel(NamePanel, QString::fromStdString(s.ParameterNames[parameter]));
    setStatusPanel(ValuePanel, QString::fromStdString(formatGeneral(s.ParameterValues[parameter])));
}
