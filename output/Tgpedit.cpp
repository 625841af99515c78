#include "output/Tgpedit.h"

Tgpedit::Tgpedit()
    : MervikWindow(QStringLiteral("gpedit"), QStringLiteral("Gnuplot File Editor"))
{
    closeOnEscape();
}
