#include "output/Tprintform.h"

Tprintform::Tprintform()
    : MervikWindow(QStringLiteral("printform"), QStringLiteral("Printer"))
{
    closeOnEscape();
}

void Tprintform::ShowPrintPreview()
{
    show();
    raise();
}
