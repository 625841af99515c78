// What a line-plot window hands the EPS dialog: the kind of plot, its series and the
// ranges its axes show.
#pragma once

#include <QString>
#include <array>

#include "output/core/GnuplotScript.h"

class PlotSeries;

struct EpsHandOver {
    int kind = EpsKindLines;                     // EpsKindLines, EpsKindDots, EpsKindGraphical
    std::array<const PlotSeries*, 5> series{};   // read while the dialog is shown; null: none
    QString minX;
    QString maxX;
    QString minY;
    QString maxY;
};
