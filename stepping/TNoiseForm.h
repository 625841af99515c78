// The noise dialog: which variable receives noise, its distribution, size, interval,
// probability and seed, and whether every run restarts the generator from that seed.
#pragma once

#include <QCheckBox>

#include "platform/MervikWindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TNoiseForm : public MervikWindow {
    Q_OBJECT
public:
    TNoiseForm();

    QComboBox* noisetypebox = nullptr;
    QLineEdit* Edit1 = nullptr;          // standard deviation
    QComboBox* Variable = nullptr;
    QSpinBox* Noiseincredit = nullptr;   // steps between candidates
    QLineEdit* Edit2 = nullptr;          // probability
    QLineEdit* Edit3 = nullptr;          // seed; empty draws one
    QCheckBox* CheckBox1 = nullptr;      // noise on
    QCheckBox* fix_rnd = nullptr;        // FixRandomSeed follows it at once
    QPushButton* Button1 = nullptr;      // OK
    QPushButton* Button2 = nullptr;      // Cancel

    // OK: reads and checks every field, then stores the settings, seeds the generator,
    // enables the windows and hides the dialog. A field that does not convert throws
    // ConversionError and nothing changes.
    void Button1Click();
    // Cancel: closes the dialog; the stored settings stay as they were.
    void Button2Click();

    // A model put in use switches noise off: both boxes unchecked.
    void uncheckNoiseBoxes();

protected:
    void formClose() override;
    // A model put in use while the dialog is open lists its own variables.
    void modelChanged() override;
};

// Fills the variable list from the current model, selects the stored variable and
// distribution, and shows the dialog; the other fields keep what they last held.
void ShowNoiseDialog();
