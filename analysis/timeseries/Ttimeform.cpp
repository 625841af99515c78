#include "analysis/timeseries/Ttimeform.h"

Ttimeform::Ttimeform()
    : MervikWindow(QStringLiteral("timeform"), QStringLiteral("Timeseries Plot"))
{
    setEnabled(false);
}
