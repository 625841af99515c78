// The settings dialog of the phase plot, and the routines that fill it and compute the
// current series from it.
#pragma once

#include <optional>

#include "analysis/phase/VaryingParameterGroup.h"
#include "platform/ManualScalingGroup.h"
#include "platform/MervikWindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class Tform2dsettings : public MervikWindow {
    Q_OBJECT
public:
    Tform2dsettings();

    QGroupBox* GroupBox1 = nullptr;   // "Settings"
    QLabel* Label1 = nullptr;         // "Variable X-axis"
    QComboBox* varp1 = nullptr;       // item index + 1 is the slot of the horizontal variable
    QLabel* Label2 = nullptr;         // "Variable Y-axis"
    QComboBox* varp2 = nullptr;       // item index + 1 is the slot of the vertical variable
    QLabel* Label3 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;    // discrete: points plotted
    QLineEdit* timeedit1 = nullptr;   // continuous: start time
    QLabel* Label4 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;    // discrete: points not plotted
    QLineEdit* timeedit2 = nullptr;   // continuous: end time
    QCheckBox* plotboxes = nullptr;   // plot squares
    QCheckBox* connectBox = nullptr;  // "connect": connect points
    ManualScalingGroup scaling{QStringLiteral("       Manual Scaling"), ManualScalingGroup::Axes::Both};
    VaryingParameterGroup varying;
    QPushButton* okbutton = nullptr;
    QPushButton* canbutton = nullptr;

    // OK: reads every field (a text that is not a number throws ConversionError before
    // anything has changed) and refuses a run that cannot be computed; for a continuous
    // model a time window that ends within three steps of its start or starts before 0
    // puts "0" and "50" into the time edits and is refused without a word. Then reseeds
    // when the noise dialog asks for it, enables the plot window, hides the dialog, marks
    // the current series in use and computes it with the parameter at "Min value"; unless
    // the computation refused the scaling it draws the window and starts the slider.
    void okbuttonClick();
    // Cancel: closes the dialog, which enables the plot window.
    void canbuttonClick();
    // The basins dialog's cycle finding: 100 points plotted after `transient` steps, drawn
    // as squares.
    void prepareCycleFinding(int transient);
    // The plot window closed: manual scaling off, its four bounds one blank each.
    void plotWindowClosed();

protected:
    void formClose() override;
    // Lays the dialog out for the model's kind.
    void formActivate() override;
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
