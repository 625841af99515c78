#include "analysis/phase/Tplot2Dmain.h"

Tplot2Dmain::Tplot2Dmain()
    : MervikWindow(QStringLiteral("plot2Dmain"), QStringLiteral("Phase Plot"))
{
    setEnabled(false);
}
