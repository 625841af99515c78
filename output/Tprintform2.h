// The print options dialog.
#pragma once

#include "platform/MervikWindow.h"

class Tprintform2 : public MervikWindow {
    Q_OBJECT
public:
    Tprintform2();
};
