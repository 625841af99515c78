// The settings dialog of the iterating objects.
#pragma once

#include "platform/MervikWindow.h"

class Tmanifsettings : public MervikWindow {
    Q_OBJECT
public:
    Tmanifsettings();
};
