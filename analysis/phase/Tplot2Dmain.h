// The phase plot window.
#pragma once

#include "platform/MervikWindow.h"

class Tplot2Dmain : public MervikWindow {
    Q_OBJECT
public:
    Tplot2Dmain();
};
