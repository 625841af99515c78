// The settings dialog of the basins of attraction.
#pragma once

#include "platform/MervikWindow.h"

class TBasins : public MervikWindow {
    Q_OBJECT
public:
    TBasins();
};
