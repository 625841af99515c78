// The settings dialog of the largest Lyapunov exponent.
#pragma once

#include "platform/MervikWindow.h"

class TLuyapunovSet : public MervikWindow {
    Q_OBJECT
public:
    TLuyapunovSet();
};
