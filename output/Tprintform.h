// The print preview.
#pragma once

#include "platform/MervikWindow.h"

class Tprintform : public MervikWindow {
    Q_OBJECT
public:
    Tprintform();
};
