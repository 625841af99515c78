#include "analysis/objects/Tmanifsettings.h"

Tmanifsettings::Tmanifsettings()
    : MervikWindow(QStringLiteral("manifsettings"), QStringLiteral("Settings Manifold analysis"))
{
    closeOnEscape();
}
