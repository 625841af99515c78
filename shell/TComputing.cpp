#include "shell/TComputing.h"

TComputing::TComputing()
    : MervikWindow(QStringLiteral("Computing"), QStringLiteral("Program is computing..."))
{
    closeOnEscape();
}
