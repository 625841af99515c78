// The image window of the parameter basins.
#pragma once

#include "platform/MervikWindow.h"

class TBoC : public MervikWindow {
    Q_OBJECT
public:
    TBoC();
};
