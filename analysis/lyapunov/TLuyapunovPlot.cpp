#include "analysis/lyapunov/TLuyapunovPlot.h"

TLuyapunovPlot::TLuyapunovPlot()
    : MervikWindow(QStringLiteral("LuyapunovPlot"), QStringLiteral("Largest Lyapunov Exponent Diagram"))
{
    setEnabled(false);
}
