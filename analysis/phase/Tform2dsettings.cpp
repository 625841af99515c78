#include "analysis/phase/Tform2dsettings.h"

Tform2dsettings::Tform2dsettings()
    : MervikWindow(QStringLiteral("form2dsettings"), QStringLiteral("Settings Phase Plot"))
{
    closeOnEscape();
}
