// The image window of the basins of attraction.
#pragma once

#include "platform/MervikWindow.h"

class TBoA : public MervikWindow {
    Q_OBJECT
public:
    TBoA();
};
