#include "analysis/parameterbasins/TPerCycles.h"

TPerCycles::TPerCycles()
    : MervikWindow(QStringLiteral("PerCycles"), QStringLiteral("Settings Parameter Basins for Periodic Cycles"))
{
    closeOnEscape();
}
