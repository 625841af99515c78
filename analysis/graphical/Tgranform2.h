// The settings dialog of the graphical analysis.
#pragma once

#include "platform/MervikWindow.h"

class Tgranform2 : public MervikWindow {
    Q_OBJECT
public:
    Tgranform2();
};
