// The print preview: its controls, the page drawing and the printing of the page.
#include "output/Tprintform.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>

#include "output/PagePrinting.h"
#include "output/Tprintform2.h"
#include "platform/Command.h"
#include "platform/DialogParts.h"
#include "platform/Printing.h"
#include "platform/UiServices.h"
#include "shell/Forms.h"
#include "shell/WindowSwitch.h"

namespace {

// The outline from (left, top) to (right, bottom), its last row and column left open as
// the page drawing counts them (a drawn QRect's outline is one pixel wider and higher).
QRect openRect(int left, int top, int right, int bottom) { return QRect(left, top, right - left - 1, bottom - top - 1); }

}

Tprintform::Tprintform()
    : MervikWindow(QStringLiteral("printform"), QStringLiteral("Printer"))
{
    // The controls are placed by fixed coordinates and would not follow a change of size.
    setFixedSize(396, 331);
    closeOnEscape();
    buildControls();
    bindCommands();
}

void Tprintform::buildControls()
{
    // Laid out by position: the page drawing sits at fixed millimetre pixels beside them.
    GroupBox1 = new QGroupBox(QStringLiteral("Size/Position"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(244, 24, 144, 170);
    // The default rectangle supplies the start values. The position limits are derived from its
    // size, so the first picture already lies within the page.
    const PageRectMM start;
    SpinEdit1 = namedSpinEdit("SpinEdit1", 10, PageWidthMM, start.width);
    SpinEdit2 = namedSpinEdit("SpinEdit2", 10, PageHeightMM, start.height);
    SpinEdit3 = namedSpinEdit("SpinEdit3", 0, maxLeftMM(start.width), start.left);
    SpinEdit4 = namedSpinEdit("SpinEdit4", 0, maxTopMM(start.height), start.top);
    auto* sizes = new QFormLayout(GroupBox1);
    sizes->addRow(QStringLiteral("Width"), SpinEdit1);
    sizes->addRow(QStringLiteral("Height"), SpinEdit2);
    sizes->addRow(QStringLiteral("X Position"), SpinEdit3);
    sizes->addRow(QStringLiteral("Y Position"), SpinEdit4);

    Button2 = namedButton(QStringLiteral("View"), "Button2", this);
    Button2->setGeometry(244, 202, 68, 25);
    Button3 = namedButton(QStringLiteral("Advanced"), "Button3", this);
    Button3->setGeometry(320, 202, 68, 25);
    Button1 = namedButton(QStringLiteral("Printer Setup"), "Button1", this);
    Button1->setGeometry(244, 234, 144, 25);
    PagePOK = namedButton(QStringLiteral("OK"), "PagePOK", this);
    PagePOK->setGeometry(244, 294, 68, 25);
    PagePCancel = namedButton(QStringLiteral("Cancel"), "PagePCancel", this);
    PagePCancel->setGeometry(320, 294, 68, 25);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The pixmap is stretched to the label, so changing the label's geometry is enough to rescale
    // the preview.
    Image1->setScaledContents(true);
}

void Tprintform::bindCommands()
{
    connectCommand(PagePOK, &QPushButton::clicked, this, &Tprintform::PagePOKClick);
    connectCommand(Button2, &QPushButton::clicked, this, &Tprintform::ShowPrintPreview);
    connectCommand(Button1, &QPushButton::clicked, this, &Tprintform::Button1Click);
    connectCommand(Button3, &QPushButton::clicked, this, &Tprintform::Button3Click);
    connect(PagePCancel, &QPushButton::clicked, this, &QWidget::close);
    // Connected after the start values are set, so building the controls triggers no redraw. Width
    // and height need handlers of their own because they also move the position limits; X and Y
    // just redraw.
    connectCommand(SpinEdit1, &QSpinBox::valueChanged, this, &Tprintform::SpinEdit1Change);
    connectCommand(SpinEdit2, &QSpinBox::valueChanged, this, &Tprintform::SpinEdit2Change);
    connectCommand(SpinEdit3, &QSpinBox::valueChanged, this, &Tprintform::ShowPrintPreview);
    connectCommand(SpinEdit4, &QSpinBox::valueChanged, this, &Tprintform::ShowPrintPreview);
}

void Tprintform::printFrom(const PrintHandOver& handOver)
{
    // Keeps its own copy, since printing happens later, when the user presses OK.
    m_handOver = handOver;
    if (m_handOver.labels)
        forms().printform2->setAxisLabels(*m_handOver.labels);
    Image1->setPixmap(QPixmap::fromImage(m_handOver.preview));
    showInFront(*this);
    ShowPrintPreview();
    // formClose undoes this with EnableAllWindows, so every way of ending the preview must pass
    // through it.
    DisableAllWindows();
}

int Tprintform::pageTop() const { return GroupBox1->geometry().top(); }

void Tprintform::ShowPrintPreview()
{
    m_rect = {spinEditValue(SpinEdit3), spinEditValue(SpinEdit4), spinEditValue(SpinEdit1), spinEditValue(SpinEdit2)};
    // The image leaves room for the frame that paintEvent draws. With left 30 and width 100 the
    // frame covers pixels 50 to 149, and the image starts at 20 + 30 + 1 = 51, is 98 wide and ends
    // at 148.
    Image1->setGeometry(PageLeft + m_rect.left + 1, pageTop() + m_rect.top + 1, m_rect.width - 2, m_rect.height - 2);
    // The frame belongs to the window, not to the image label, so moving the label alone would
    // leave the old frame on screen.
    update();
}

void Tprintform::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setBrush(Qt::white);
    const int top = pageTop();
    // The page goes first: both rectangles are filled white, so the page drawn second would cover
    // the picture's frame.
    painter.drawRect(openRect(PageLeft, top, PageLeft + PageWidthMM, top + PageHeightMM));
    painter.drawRect(openRect(PageLeft + m_rect.left, top + m_rect.top, PageLeft + m_rect.left + m_rect.width,
                              top + m_rect.top + m_rect.height));
}

void Tprintform::resizeEvent(QResizeEvent* event)
{
    MervikWindow::resizeEvent(event);
    // Qt holds back the resize event of a hidden window until it is shown. The setFixedSize in the
    // constructor therefore does not lead here before the spin edits exist.
    runCommand([this] { ShowPrintPreview(); });
}

void Tprintform::SpinEdit1Change()
{
    ShowPrintPreview();
    // Lowering the maximum below the current X changes that value, and its signal redraws once
    // more with the corrected position. On a page 210 mm wide, a picture at X 80 widened from 100
    // to 150 can start at 60 at most, so X drops to 60.
    SpinEdit3->setMaximum(maxLeftMM(spinEditValue(SpinEdit1)));
}

void Tprintform::SpinEdit2Change()
{
    ShowPrintPreview();
    // The same for Y: a taller picture may push the Y value down to the new limit, which redraws
    // again.
    SpinEdit4->setMaximum(maxTopMM(spinEditValue(SpinEdit2)));
}

void Tprintform::PrintPage()
{
    // Reads the spin edits afresh, so the page is printed with the values they show now.
    ShowPrintPreview();
    QPrinter& printer = sharedPrinter();
    QPainter painter;
    // Throws when printing cannot start. The hand-over is then still complete, and OK can be
    // pressed again after choosing another printer.
    beginPrinting(painter, printer);
    // The size is in printer pixels and the rectangle in millimetres; drawPrintedPicture gets both
    // to relate one to the other.
    drawPrintedPicture(painter, QSize(printer.width(), printer.height()), m_rect, m_handOver);
    // Ends the print job before the hand-over is cleared.
    painter.end();
    endHandOver();
}

void Tprintform::PagePOKClick()
{
    PrintPage();
    // Reached only if printing did not throw. Closing runs formClose, which ends the hand-over a
    // second time; that merely sets the same values again.
    close();
}

void Tprintform::Button1Click() { ui().choosePrinter(sharedPrinter()); }

void Tprintform::Button3Click()
{
    showInFront(*forms().printform2);
    // Undone by optionsClosed, which has to be called when Print Options close, or the preview
    // would stay without input.
    setEnabled(false);
}

void Tprintform::optionsClosed()
{
    setEnabled(true);
    ShowPrintPreview();
}

// Clears the source, the bitmap choice and the labels but leaves the pictures alone. It may run
// more than once for one hand-over, as it does after OK.
void Tprintform::endHandOver()
{
    m_handOver.source = PrintSource::None;
    m_handOver.printBitmap = false;
    m_handOver.labels.reset();
}

void Tprintform::formClose()
{
    endHandOver();
    EnableAllWindows();
}
