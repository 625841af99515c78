// The settings dialog of the time series and the routine that fills it; its OK hands a
// checked run to the plot window.
#pragma once

#include "platform/ManualScalingGroup.h"
#include "platform/MervikWindow.h"

struct ModelState;
struct TimeSeriesRun;

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class Ttimeform2 : public MervikWindow {
    Q_OBJECT
public:
    Ttimeform2();

    QLabel* StaticText2 = nullptr;
    QComboBox* vartijd = nullptr;     // the plotted variable: item index + 1 is its slot
    QLabel* Label1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;    // discrete: points plotted (N)
    QLineEdit* timeEdit1 = nullptr;   // continuous: start time
    QLabel* Label2 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;    // discrete: points not plotted (S)
    QLineEdit* timeedit2 = nullptr;   // continuous: end time
    QLabel* Label3 = nullptr;
    QSpinBox* SpinEdit3 = nullptr;    // discrete: model steps per point (k)
    QCheckBox* CheckBox1 = nullptr;   // plot squares
    QCheckBox* ConnPoints = nullptr;  // connect points
    QGroupBox* GroupBox1 = nullptr;
    ManualScalingGroup scaling{QStringLiteral("       Manual Scaling"), ManualScalingGroup::Axes::VerticalOnly};
    QPushButton* Button1 = nullptr;   // OK
    QPushButton* Button2 = nullptr;   // Cancel

    // The fields as they stand, for a model of this kind: a start or end time that is not
    // a number throws ConversionError.
    TimeSeriesRun readRun(const ModelState& s) const;

    // OK: reseeds when the noise dialog asks for it; reads every field (a time that is
    // not a number throws ConversionError before anything but the reseed has changed)
    // and refuses a run that cannot be computed (for a continuous model also, silently, a
    // window whose end is not more than three steps after its start or whose start is
    // negative); then enables the plot window, hides the dialog and hands the run to the
    // window, which computes and draws it.
    void Button1Click();
    // Cancel: closes the dialog, which enables the plot window.
    void Button2Click();
    // The plot window closed: "Plot Squares" unchecked, the first variable selected.
    void plotWindowClosed();

protected:
    void formClose() override;
    // Lays the dialog out for the model's kind.
    void formActivate() override;
};

// Lists the model's variables and plot variables, selects the first and shows the dialog.
void InitTimeSettings();
