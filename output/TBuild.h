// The dialog that writes a run of the model into a text file.
#pragma once

#include "platform/MervikWindow.h"

class TBuild : public MervikWindow {
    Q_OBJECT
public:
    TBuild();
};
