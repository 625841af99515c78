// What the settings dialogs of the phase and delay plots share: the group "Settings"
// with the first variable list, the point counts of a discrete model or the time window
// of a continuous one, "Plot Squares", "Connect Points" and "Manual Scaling"; the groups
// "Varying parameter" and "Scaling"; OK and Cancel; and the steps of OK before it hands
// its run to the plot window.
#pragma once

#include <QString>

#include "analysis/phase/VaryingParameterGroup.h"
#include "platform/ManualScalingGroup.h"
#include "platform/MervikWindow.h"

struct ModelState;
class ParameterSliderWindow;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The control names and texts in which the two dialogs differ.
struct SliderPlotControls {
    const char* pointsPlotted;      // the spin edits' names
    const char* pointsNotPlotted;
    const char* plotSquares;        // the check boxes' names
    const char* connectPoints;
    QString variableCaption;        // the caption of the first variable list
    QString endTime;                // the end time's first text
};

class SliderPlotSettings : public MervikWindow {
    Q_OBJECT
public:
    QGroupBox* GroupBox1 = nullptr;          // "Settings"
    QLabel* Label1 = nullptr;
    QComboBox* varp1 = nullptr;              // item index + 1 is the slot of the (horizontal) variable
    QLabel* Label3 = nullptr;
    QSpinBox* pointsPlotted = nullptr;       // discrete models
    QLineEdit* timeedit1 = nullptr;          // continuous models: start time
    QLabel* Label4 = nullptr;
    QSpinBox* pointsNotPlotted = nullptr;    // discrete models
    QLineEdit* timeedit2 = nullptr;          // continuous models: end time
    QCheckBox* plotSquares = nullptr;
    QCheckBox* connectPoints = nullptr;
    ManualScalingGroup scaling{QStringLiteral("       Manual Scaling"), ManualScalingGroup::Axes::Both};
    VaryingParameterGroup varying;
    QPushButton* okbutton = nullptr;
    QPushButton* canbutton = nullptr;

    // OK: the window's run (see the dialogs).
    virtual void okbuttonClick() = 0;
    // Cancel: closes the dialog, which enables the plot window.
    void canbuttonClick();

protected:
    SliderPlotSettings(const QString& objectName, const QString& caption, const SliderPlotControls& controls);

    // The plot window that this dialog runs.
    virtual ParameterSliderWindow& plotWindow() = 0;

    // Puts the dialog's own control into row 1 of the group "Settings", with the one that
    // takes its place for a continuous model.
    void setSecondRow(QLabel* label, QWidget* discrete, QWidget* continuous = nullptr);

    // For a continuous model, whether OK takes this time window; one it does not take puts
    // "0" and "50" into the time edits, and OK ends there without a word.
    bool takesTimeWindow(const ModelState& s, long double start, long double end);
    // The checked OK opens the plot window for its run: the random generator reseeded
    // when the noise dialog asks for it, the plot window enabled, the dialog hidden.
    void openPlotWindow();
    // The plot window closed: manual scaling off, its four bounds one blank each.
    void clearScaling();

    // Cancel and the close box enable the plot window.
    void formClose() override;
    // Lays the shared controls out for the model's kind.
    void formActivate() override;

private:
    QGridLayout* m_settingsGrid = nullptr;
};
