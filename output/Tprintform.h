// The print preview.
#pragma once

#include "platform/MervikWindow.h"

class Tprintform : public MervikWindow {
    Q_OBJECT
public:
    Tprintform();

    // Shows the picture handed over by a plot window for printing.
    void ShowPrintPreview();
};
