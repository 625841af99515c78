// The settings dialog of the bifurcation diagram.
#pragma once

#include "platform/MervikWindow.h"

class Tbifsettings : public MervikWindow {
    Q_OBJECT
public:
    Tbifsettings();
};
