// The settings dialog of the phase plot, and the routines that fill it and compute the
// current series from it.
#pragma once

#include <optional>

#include "analysis/phase/SliderPlotSettings.h"

class Tform2dsettings : public SliderPlotSettings {
    Q_OBJECT
public:
    Tform2dsettings();

    // Beside the shared controls: varp1 "Variable X-axis", the spin edits SpinEdit1 (points
    // plotted) and SpinEdit2 (points not plotted), the boxes plotboxes and connect.
    QLabel* Label2 = nullptr;      // "Variable Y-axis"
    QComboBox* varp2 = nullptr;    // item index + 1 is the slot of the vertical variable

    // OK: reads every field (a text that is not a number throws ConversionError before
    // anything has changed) and refuses a run that cannot be computed; for a continuous
    // model a time window that ends within three steps of its start or starts before 0
    // puts "0" and "50" into the time edits and is refused without a word. Then reseeds
    // when the noise dialog asks for it, enables the plot window, hides the dialog, marks
    // the current series in use and computes it with the parameter at "Min value"; unless
    // the computation refused the scaling it draws the window and starts the slider.
    void okbuttonClick() override;
    // The basins dialog's cycle finding: 100 points plotted after `transient` steps, drawn
    // as squares.
    void prepareCycleFinding(int transient);
    // The plot window closed: manual scaling off, its four bounds one blank each.
    void plotWindowClosed() { clearScaling(); }

protected:
    ParameterSliderWindow& plotWindow() override;
};

// Lists the model's variables (with the plot variables) in both axis lists and its
// parameters, selects the first variable for the horizontal axis, the second for the
// vertical one and the first parameter, puts that parameter's value into both bounds
// and shows the dialog.
void FillPhaseSettings();

// Computes the plot window's current series from the dialog, as the slider, "Next
// Iteration Set" and the recompute after a parameter change do; it does not draw. The
// slider's maximum becomes "# steps in slidebar". A fresh run (any but "Next Iteration
// Set") empties the series, applies the scaling, sets the parameter given (once the
// settings are checked) and starts the orbit afresh; in cycle-finding mode it takes the
// basins dialog's axis variables, and every run stores the orbit's final state in the
// basins dialog's table of cycles. A text that is not a number throws ConversionError
// and settings that cannot be computed show why, both before anything has changed, and
// the result is false; manual scaling bounds that are not numbers show "Enter numerical
// values for manual scaling", show the dialog again and disable the plot window, with the
// series left empty.
bool ComputePhasePlot(const std::optional<ParameterSetting>& parameterFirst = std::nullopt);
