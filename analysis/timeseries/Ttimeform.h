// The time-series window.
#pragma once

#include "platform/MervikWindow.h"

class Ttimeform : public MervikWindow {
    Q_OBJECT
public:
    Ttimeform();
};
