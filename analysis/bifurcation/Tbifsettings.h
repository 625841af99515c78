// The settings dialog of the bifurcation diagram, and the routines that fill it and
// compute the diagram from it.
#pragma once

#include "platform/ManualScalingGroup.h"
#include "platform/MervikWindow.h"
#include "platform/ResolutionGroup.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class Tbifsettings : public MervikWindow {
    Q_OBJECT
public:
    Tbifsettings();

    QLabel* parlabel1 = nullptr;
    QComboBox* partext = nullptr;     // the swept parameter: item index + 1
    QLabel* bminlabel = nullptr;
    QLineEdit* bmintext = nullptr;
    QLabel* bmaxlabel = nullptr;
    QLineEdit* bmaxtext = nullptr;
    QLabel* plotvarlabel = nullptr;
    QComboBox* vartext = nullptr;     // the plotted variable: item index + 1 is its slot
    QLabel* Label1 = nullptr;
    QSpinBox* NumPP = nullptr;        // points plotted per column
    QLabel* Label2 = nullptr;
    QSpinBox* NumNPP = nullptr;       // transient steps per column
    QCheckBox* inicheck = nullptr;    // each column goes on from the previous one
    QCheckBox* CheckBox2 = nullptr;   // from right to left
    ResolutionGroup resolution{QStringLiteral("     Manual Resolution")};
    QGroupBox* GroupBox1 = nullptr;   // "Settings"
    ManualScalingGroup scaling{QStringLiteral("     Manual Scaling"), ManualScalingGroup::Axes::VerticalOnly};
    QPushButton* Button1 = nullptr;   // OK
    QPushButton* Button2 = nullptr;   // Cancel

    // OK: reads every field (a range or manual resolution that is not a number throws
    // ConversionError) and refuses settings that cannot be computed, before anything
    // changes; then enables the plot window, hides the dialog, marks the current series
    // in use, sweeps and draws the window unless the sweep refused the scaling. It does
    // not reseed the noise generator.
    void Button1Click();
    // Cancel: closes the dialog, which enables the plot window.
    void Button2Click();
    // The range labels name the chosen parameter.
    void partextChange();

protected:
    void formClose() override;
};

// Lists the variables (with the plot variables) and the parameters, selects the first
// of each, offers the plot field's width as the resolution while none is entered, names
// the parameter in the range labels and shows the dialog.
void FillBifSettings();

// Sweeps into the plot window's current series from the dialog's fields, as the
// recompute after a parameter change does; its caller draws. Conversion errors throw
// and refusals show their message, both before anything changes; manual scaling bounds
// that are not numbers leave the current series empty, show "Enter numerical values for
// manual scaling", show the dialog again and disable the plot window.
void ComputeBifurcation();
