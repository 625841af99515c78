// The print preview.
#pragma once

#include "output/PrintHandOver.h"
#include "platform/MervikWindow.h"

class Tprintform : public MervikWindow {
    Q_OBJECT
public:
    Tprintform();

    // A plot window's Print: takes its hand-over, shows the preview with its picture and
    // disables the other windows until the preview closes.
    void printFrom(const PrintHandOver& handOver);

    // Draws the page with the picture's place on it.
    void ShowPrintPreview();

    const PrintHandOver& handOver() const { return m_handOver; }

private:
    PrintHandOver m_handOver;
};
