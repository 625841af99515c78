#include "analysis/graphical/Tgranform2.h"

Tgranform2::Tgranform2()
    : MervikWindow(QStringLiteral("granform2"), QStringLiteral("Settings Graphical Analysis"))
{
    closeOnEscape();
}
