// The settings dialog of the phase plot and the routine that fills it; its OK hands a
// checked run to the plot window.
#pragma once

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
    // when the noise dialog asks for it, enables the plot window, hides the dialog and
    // hands the run to the window, which computes it with the parameter at "Min value".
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
