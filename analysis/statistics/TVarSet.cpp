#include "analysis/statistics/TVarSet.h"

TVarSet::TVarSet()
    : MervikWindow(QStringLiteral("VarSet"), QStringLiteral("Settings Statistics"))
{
    closeOnEscape();
}
