// The dialog for the number of further generations of the iterating objects.
#pragma once

#include "platform/MervikWindow.h"

class Tmanifit : public MervikWindow {
    Q_OBJECT
public:
    Tmanifit();
};
