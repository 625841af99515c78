// The bifurcation diagram window.
#pragma once

#include "platform/MervikWindow.h"

class Tmainbifurc : public MervikWindow {
    Q_OBJECT
public:
    Tmainbifurc();
};
