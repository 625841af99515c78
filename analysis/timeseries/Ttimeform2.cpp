#include "analysis/timeseries/Ttimeform2.h"

Ttimeform2::Ttimeform2()
    : MervikWindow(QStringLiteral("timeform2"), QStringLiteral("Settings Time Series"))
{
    closeOnEscape();
}
