// The settings dialog of the parameter basins.
#pragma once

#include "platform/MervikWindow.h"

class TPerCycles : public MervikWindow {
    Q_OBJECT
public:
    TPerCycles();
};
