#include "analysis/delay/Tdelay2Dmain.h"

Tdelay2Dmain::Tdelay2Dmain()
    : MervikWindow(QStringLiteral("delay2Dmain"), QStringLiteral("2-Dimensional Delay Plot"))
{
    setEnabled(false);
}
