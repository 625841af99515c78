// The settings dialog of the largest Lyapunov exponent, and the routines that fill it
// and compute the diagram from it.
#pragma once

#include "platform/ManualScalingGroup.h"
#include "platform/MervikWindow.h"
#include "platform/ResolutionGroup.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TLuyapunovSet : public MervikWindow {
    Q_OBJECT
public:
    TLuyapunovSet();

    QLabel* Label1 = nullptr;         // "Parameter :"
    QComboBox* partext = nullptr;     // the swept parameter: item index + 1
    QLabel* bminlabel = nullptr;
    QLineEdit* bmintext = nullptr;
    QLabel* bmaxlabel = nullptr;
    QLineEdit* bmaxtext = nullptr;
    QLabel* Label2 = nullptr;         // "Size of Pertubation"
    QLineEdit* Epsilon = nullptr;
    QLabel* Label3 = nullptr;         // "# Iterations:"
    QSpinBox* NumIt = nullptr;        // rounds averaged per column
    QLabel* Label4 = nullptr;         // "# Initial Iterations:"
    QSpinBox* Initialit = nullptr;    // transient steps per column
    ResolutionGroup resolution{QStringLiteral("Manual Resolution")};
    QGroupBox* GroupBox1 = nullptr;   // "Settings"
    ManualScalingGroup scaling{QStringLiteral("Manual Scaling"), ManualScalingGroup::Axes::VerticalOnly};
    QPushButton* Button1 = nullptr;   // OK
    QPushButton* Button2 = nullptr;   // Cancel

    // OK: reads every field (a range, eps or manual resolution that is not a number
    // throws ConversionError) and refuses settings that cannot be computed, before
    // anything changes; then reseeds when the noise dialog asks for it, hides the
    // dialog, enables the plot window, sweeps and draws the window unless the sweep
    // refused the scaling.
    void Button1Click();
    // Cancel: hides the dialog.
    void Button2Click();
};

// Lists the parameters, selects the first and names it in the range labels (which keep
// that name when another one is chosen), offers the plot field's width as the
// resolution while none is entered, and shows the dialog.
void InitLyapunovSettings();

// Sweeps the exponent series of the plot window from the dialog's fields, as the
// recompute after a parameter change does; its caller draws. Conversion errors throw and
// refusals show their message, both before anything changes; manual scaling bounds that
// are not numbers leave the series empty, show "Enter numerical values for manual
// scaling", show the dialog again and disable the plot window.
void ComputeLyapunov();
