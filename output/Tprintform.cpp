// The print preview.
#include "output/Tprintform.h"

#include "shell/WindowSwitch.h"

Tprintform::Tprintform()
    : MervikWindow(QStringLiteral("printform"), QStringLiteral("Printer"))
{
    closeOnEscape();
}

void Tprintform::printFrom(const PrintHandOver& handOver)
{
    m_handOver = handOver;
    showInFront(*this);
    ShowPrintPreview();
    DisableAllWindows();
}

void Tprintform::ShowPrintPreview() {}
