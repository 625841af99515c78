// The graphical-analysis window.
#pragma once

#include "platform/MervikWindow.h"

class Tgranform : public MervikWindow {
    Q_OBJECT
public:
    Tgranform();
};
