#include "analysis/graphical/Tgranform.h"

Tgranform::Tgranform()
    : MervikWindow(QStringLiteral("granform"), QStringLiteral("Graphical Analysis"))
{
    setEnabled(false);
}
