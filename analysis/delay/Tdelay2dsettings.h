// The settings dialog of the delay plot.
#pragma once

#include "platform/MervikWindow.h"

class Tdelay2dsettings : public MervikWindow {
    Q_OBJECT
public:
    Tdelay2dsettings();
};
