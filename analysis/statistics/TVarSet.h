// The settings dialog of the series statistics.
#pragma once

#include "platform/MervikWindow.h"

class TVarSet : public MervikWindow {
    Q_OBJECT
public:
    TVarSet();
};
