// The spreadsheet of computed values.
#pragma once

#include "platform/MervikWindow.h"

class TSheet : public MervikWindow {
    Q_OBJECT
public:
    TSheet();
};
