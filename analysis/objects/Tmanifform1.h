// The iterating-objects window.
#pragma once

#include "platform/MervikWindow.h"

class Tmanifform1 : public MervikWindow {
    Q_OBJECT
public:
    Tmanifform1();
};
