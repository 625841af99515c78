#include "analysis/parameterbasins/TBoC.h"

TBoC::TBoC()
    : MervikWindow(QStringLiteral("BoC"), QStringLiteral("Parameter Basins for Periodic Cycles"))
{
    setEnabled(false);
}
