#include "analysis/objects/Tmanifit.h"

Tmanifit::Tmanifit()
    : MervikWindow(QStringLiteral("manifit"), QStringLiteral("# time steps"))
{
    closeOnEscape();
}
