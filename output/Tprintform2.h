// Print Options: axis labels, grid and scaling offered beside the print preview. The
// printed page draws none of them; they keep what the user chose for the rest of the run.
#pragma once

#include "output/core/PrintLabels.h"
#include "platform/MervikWindow.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Tprintform2 : public MervikWindow {
    Q_OBJECT
public:
    Tprintform2();

    // The default labels of the window that asked for the print.
    void setAxisLabels(const AxisLabels& labels);

    // The label edits and their captions take input exactly while "Label Axes" is checked.
    void labelaxesClick();

    QCheckBox* printgrid = nullptr;
    QCheckBox* labelaxes = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit2 = nullptr;   // x-axis label
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;   // y-axis label
    QGroupBox* printscaling = nullptr;
    QButtonGroup* scalingChoice = nullptr;   // None, Max-Min, Automatic scaling: ids 0 .. 2
    QPushButton* Button1 = nullptr;   // OK
    QPushButton* Button2 = nullptr;   // Cancel

protected:
    // OK, Cancel and the close box alike: the print preview takes input again and is
    // redrawn.
    void formClose() override;
};
