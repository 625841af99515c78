// The dialog that changes parameter values, initial values and the step size.
#pragma once

#include <QPushButton>

#include "platform/MervikWindow.h"

class TParameters : public MervikWindow {
    Q_OBJECT
public:
    TParameters();

    // Fills the dialog from the model's values and shows it.
    void ShowParameters();

    // The code of the window to recompute after Accept.
    int Tag = 0;

    QPushButton* showmodel = nullptr;
};
