// The print preview: shown by a plot window's Print, it keeps the other windows
// disabled until it closes.
#pragma once

#include "output/PrintHandOver.h"
#include "platform/MervikWindow.h"

class QPushButton;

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

    QPushButton* PagePCancel = nullptr;

protected:
    // Every way of closing ends the hand-over (the pictures stay) and enables the other
    // windows again.
    void formClose() override;

private:
    PrintHandOver m_handOver;
};
