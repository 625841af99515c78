#include "analysis/objects/Tmanifform1.h"

Tmanifform1::Tmanifform1()
    : MervikWindow(QStringLiteral("manifform1"), QStringLiteral("Manifold Analysis"))
{
    setEnabled(false);
}
