// The settings dialog of the delay plot, and the routines that fill it and compute the
// plot from it.
#pragma once

#include <optional>

#include "analysis/phase/SliderPlotSettings.h"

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

    // OK: reads every field (a text that is not a number throws ConversionError before
    // anything has changed) and refuses a run that cannot be computed; for a continuous
    // model a time window that ends within three steps of its start or starts before 0
    // puts "0" and "50" into the time edits and is refused without a word. Then reseeds
    // when the noise dialog asks for it, enables the plot window, hides the dialog and
    // computes the plot with the parameter at "Min value"; unless the computation refused
    // the scaling it draws the window and starts the slider.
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

// Computes the plot window's series from the dialog, as the slider and the recompute
// after a parameter change do; it does not draw. The series is emptied, the scaling
// applied and the parameter given set once the settings are checked. A text that is not
// a number throws ConversionError and settings that cannot be computed show why, both
// before anything has changed, and the result is false; manual scaling bounds that are
// not numbers show "Enter numerical values for manual scaling", show the dialog again and
// disable the plot window, with the series left empty.
bool ComputeDelayPlot(const std::optional<ParameterSetting>& parameterFirst = std::nullopt);
