#include "analysis/graphical/Tgrafanit.h"

Tgrafanit::Tgrafanit()
    : MervikWindow(QStringLiteral("grafanit"), QStringLiteral("# time steps"))
{
    closeOnEscape();
}
