// The gnuplot script editor.
#pragma once

#include "platform/MervikWindow.h"

class Tgpedit : public MervikWindow {
    Q_OBJECT
public:
    Tgpedit();
};

// Loads the script file into the editor and shows it. The editor is not built yet, so
// for now nothing happens.
inline void ShowGnuplotEditor() {}
