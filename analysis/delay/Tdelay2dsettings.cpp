#include "analysis/delay/Tdelay2dsettings.h"

Tdelay2dsettings::Tdelay2dsettings()
    : MervikWindow(QStringLiteral("delay2dsettings"), QStringLiteral("Settings Delay Plot"))
{
    closeOnEscape();
}
