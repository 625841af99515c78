#include "analysis/lyapunov/TLuyapunovSet.h"

TLuyapunovSet::TLuyapunovSet()
    : MervikWindow(QStringLiteral("LuyapunovSet"), QStringLiteral("Settings Luyapunov Exponent"))
{
    closeOnEscape();
}
