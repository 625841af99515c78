// The EPS dialog of the line plots.
#pragma once

#include "platform/MervikWindow.h"

class TTSEPSform : public MervikWindow {
    Q_OBJECT
public:
    TTSEPSform();
};
