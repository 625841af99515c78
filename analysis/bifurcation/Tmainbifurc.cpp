#include "analysis/bifurcation/Tmainbifurc.h"

Tmainbifurc::Tmainbifurc()
    : MervikWindow(QStringLiteral("mainbifurc"), QStringLiteral("Bifurcation Diagram"))
{
    setEnabled(false);
}
