// The progress window of long computations.
#pragma once

#include "platform/MervikWindow.h"

class TComputing : public MervikWindow {
    Q_OBJECT
public:
    TComputing();

};
