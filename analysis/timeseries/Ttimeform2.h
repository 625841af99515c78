// The settings dialog of the time series.
#pragma once

#include "platform/MervikWindow.h"

class Ttimeform2 : public MervikWindow {
    Q_OBJECT
public:
    Ttimeform2();
};
