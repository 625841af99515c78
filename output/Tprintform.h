// The print preview: shown by a plot window's Print, it keeps the other windows
// disabled until it closes.
#pragma once

#include "platform/MervikWindow.h"

class QPushButton;

class Tprintform : public MervikWindow {
    Q_OBJECT
public:
    Tprintform();

    // Shows the picture handed over by a plot window for printing.
    void ShowPrintPreview();

    // 1: the hand-over is the bitmap; any other value: the vector picture.
    int Tag = 0;

    QPushButton* PagePCancel = nullptr;

protected:
    // Every way of closing ends the hand-over and enables the other windows again.
    void formClose() override;
};
