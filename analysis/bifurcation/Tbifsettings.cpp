#include "analysis/bifurcation/Tbifsettings.h"

Tbifsettings::Tbifsettings()
    : MervikWindow(QStringLiteral("bifsettings"), QStringLiteral("Settings Bifurcation Diagram"))
{
    closeOnEscape();
}
