#include "analysis/basins/TBasins.h"

TBasins::TBasins()
    : MervikWindow(QStringLiteral("Basins"), QStringLiteral("Settings Basin of Atraction"))
{
    closeOnEscape();
}
