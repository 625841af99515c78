// The gnuplot script editor.
#pragma once

#include "platform/MervikWindow.h"

class Tgpedit : public MervikWindow {
    Q_OBJECT
public:
    Tgpedit();
};
