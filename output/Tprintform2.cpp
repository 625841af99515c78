#include "output/Tprintform2.h"

Tprintform2::Tprintform2()
    : MervikWindow(QStringLiteral("printform2"), QStringLiteral("Print Options"))
{
    closeOnEscape();
}
