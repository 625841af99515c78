// The EPS dialog of the basin images.
#pragma once

#include "platform/MervikWindow.h"

class TBasEPSform : public MervikWindow {
    Q_OBJECT
public:
    TBasEPSform();
};
