// The settings dialog of the delay plot and the routine that fills it; its OK hands a
// checked run to the plot window.
#pragma once

#include "analysis/phase/SliderPlotSettings.h"

struct DelayRun;

class Tdelay2dsettings : public SliderPlotSettings {
    Q_OBJECT
public:
    Tdelay2dsettings();

    // Beside the shared controls: varp1 "Variable", the spin edits SpinEdit2 (points
    // plotted) and SpinEdit3 (points not plotted), the boxes PlotBoxes and ConnectPoints;
    // the varying parameter's "# steps in slidebar" is not read: the slider has 100 steps.
    QLabel* Label2 = nullptr;           // "Delay Time"
    QSpinBox* varp2 = nullptr;          // discrete: the delay in steps
    QLineEdit* delayedit = nullptr;     // continuous: the delay as a model time

    // The fields as they stand, for a model of this kind: a time that is not a number
    // throws ConversionError.
    DelayRun readRun(const ModelState& s) const;

    // OK: reads every field (a text that is not a number throws ConversionError before
    // anything has changed) and refuses a run that cannot be computed; for a continuous
    // model a time window that ends within three steps of its start or starts before 0
    // puts "0" and "50" into the time edits and is refused without a word. Then reseeds
    // when the noise dialog asks for it, enables the plot window, hides the dialog and
    // hands the run to the window, which computes it with the parameter at "Min value".
    void okbuttonClick() override;
    // The plot window closed: manual scaling off with its bounds one blank each, the
    // delay 1 and the counts 10000 and 1000 again.
    void plotWindowClosed();

protected:
    ParameterSliderWindow& plotWindow() override;
    // Also shows the delay's control for the model's kind.
    void formActivate() override;
};

// Lists the model's variables (with the plot variables) and its parameters, selects the
// first of each, puts that parameter's value into both bounds and shows the dialog.
void FillDelaySettings();
