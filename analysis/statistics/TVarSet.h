// The settings dialog of the series statistics.
#pragma once

#include "platform/MervikWindow.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QSpinBox;

class TVarSet : public MervikWindow {
    Q_OBJECT
public:
    TVarSet();

    QGroupBox* GroupBox1 = nullptr;    // "Statistics"
    QComboBox* Variable = nullptr;     // item index + 1 is the slot analysed
    QSpinBox* SpinEdit2 = nullptr;     // "# Transient"
    QSpinBox* SpinEdit1 = nullptr;     // "# Points"
    QPushButton* Button2 = nullptr;    // Ok
    QPushButton* Button1 = nullptr;    // Cancel

    // Ok: reads the variable (none chosen: the first; beyond the model's: its last) and
    // both counts and checks them before anything changes; then hides the dialog and
    // hands them to the statistics window, which computes and shows them.
    void Button2Click();
    // Cancel: hides the dialog; nothing else changes.
    void Button1Click();

protected:
    // A model put in use while the dialog is open lists its own variables.
    void modelChanged() override;
};

// The main window's Statistics command: lists the model's variables and plot variables
// afresh, selects the first and shows the dialog.
void ShowStatisticsSettings();
