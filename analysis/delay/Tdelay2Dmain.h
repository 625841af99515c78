// The delay plot window.
#pragma once

#include "platform/MervikWindow.h"

class Tdelay2Dmain : public MervikWindow {
    Q_OBJECT
public:
    Tdelay2Dmain();
};
