#include "analysis/basins/TBoA.h"

TBoA::TBoA()
    : MervikWindow(QStringLiteral("BoA"), QStringLiteral("Basin of Atraction"))
{
    setEnabled(false);
}
