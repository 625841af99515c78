// The dialog that changes parameter values, initial values and the step size.
#pragma once

#include <QPushButton>

#include "platform/MervikWindow.h"

class TParameters : public MervikWindow {
    Q_OBJECT
public:
    TParameters();

    QPushButton* showmodel = nullptr;
};
