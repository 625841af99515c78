// The largest-Lyapunov-exponent window.
#pragma once

#include "platform/MervikWindow.h"

class TLuyapunovPlot : public MervikWindow {
    Q_OBJECT
public:
    TLuyapunovPlot();
};
