#include "output/TBuild.h"

TBuild::TBuild()
    : MervikWindow(QStringLiteral("Build"), QStringLiteral("Build Data Series"), Kind::Ordinary)
{
    closeOnEscape();
}
