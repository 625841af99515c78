#include "output/TBasEPSform.h"

TBasEPSform::TBasEPSform()
    : MervikWindow(QStringLiteral("BasEPSform"), QStringLiteral("EPS plot"))
{
    closeOnEscape();
}
