// The settings dialog of the phase plot.
#pragma once

#include "platform/MervikWindow.h"

class Tform2dsettings : public MervikWindow {
    Q_OBJECT
public:
    Tform2dsettings();
};
