// The dialog for the number of further cobweb steps.
#pragma once

#include "platform/MervikWindow.h"

class Tgrafanit : public MervikWindow {
    Q_OBJECT
public:
    Tgrafanit();
};
