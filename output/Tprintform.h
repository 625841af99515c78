// The print preview "Printer": the user places the handed-over picture on an A4 page in
// millimetres, and OK prints it there on one page of the shared printer. While it is
// open the other windows are disabled.
#pragma once

#include "output/core/PrintGeometry.h"
#include "output/PrintHandOver.h"
#include "platform/MervikWindow.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

class Tprintform : public MervikWindow {
    Q_OBJECT
public:
    // Where the page drawing begins: one millimetre is one pixel of the preview.
    static constexpr int PageLeft = 20;

    Tprintform();

    // A plot window's Print: takes its hand-over, writes its default axis labels into
    // Print Options, shows the preview with its picture and disables the other windows
    // until the preview closes.
    void printFrom(const PrintHandOver& handOver);

    // Reads the four spin edits into the picture's rectangle, places the preview image
    // one pixel inside it and redraws the page.
    void ShowPrintPreview();
    // Prints the picture into its rectangle on one page of the shared printer, then ends
    // the hand-over's print choice and source. Without a printer (or when the job cannot
    // start) throws CommandError before anything changes.
    void PrintPage();

    // OK: prints and closes; a printer error leaves the preview open.
    void PagePOKClick();
    // Printer Setup: the platform's print dialog chooses the printer (or a PDF file).
    void Button1Click();
    // Advanced: shows Print Options; the preview stays disabled until they close.
    void Button3Click();
    // Print Options closed: the preview takes input again and is redrawn.
    void optionsClosed();

    // The width and height: each change redraws and sets the largest X or Y position that
    // keeps the picture on the page (a spin edit brings its value into the new range).
    void SpinEdit1Change();
    void SpinEdit2Change();

    const PrintHandOver& handOver() const { return m_handOver; }
    // The picture's rectangle as last read from the spin edits.
    const PageRectMM& pageRect() const { return m_rect; }
    // The top of the page drawing: the top of the group box "Size/Position".
    int pageTop() const;

    QLabel* Image1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;   // Width
    QSpinBox* SpinEdit2 = nullptr;   // Height
    QSpinBox* SpinEdit3 = nullptr;   // X Position
    QSpinBox* SpinEdit4 = nullptr;   // Y Position
    QPushButton* PagePOK = nullptr;
    QPushButton* PagePCancel = nullptr;
    QPushButton* Button2 = nullptr;   // View
    QPushButton* Button1 = nullptr;   // Printer Setup
    QPushButton* Button3 = nullptr;   // Advanced

protected:
    // Every way of closing ends the hand-over (the pictures stay) and enables the other
    // windows again.
    void formClose() override;
    // The page and the picture's frame, from the stored rectangle.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void bindCommands();
    void endHandOver();

    PrintHandOver m_handOver;
    PageRectMM m_rect;
};
