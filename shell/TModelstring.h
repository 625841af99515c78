// The model editor.
#pragma once

#include "platform/MervikWindow.h"

class TModelstring : public MervikWindow {
    Q_OBJECT
public:
    TModelstring();

};
