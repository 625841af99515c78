// The small dialog of the windows that iterate on with each click: how many time steps
// the next "Next Iteration(s)" click takes. It has no buttons; the click reads its value.
#pragma once

#include "platform/MervikWindow.h"

class QLabel;
class QSpinBox;

class StepCountDialog : public MervikWindow {
    Q_OBJECT
public:
    explicit StepCountDialog(const QString& objectName);

    // The number of steps for the next click: 1 to 1000.
    int stepCount() const;

    QLabel* Label1 = nullptr;      // "Select the"
    QSpinBox* SpinEdit1 = nullptr;
    QLabel* Label2 = nullptr;      // "time steps"
};
