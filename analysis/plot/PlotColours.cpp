// The shared colour dialogs of the plot windows.
#include "analysis/plot/PlotColours.h"

PlotColours& plotColours()
{
    static PlotColours colours;
    return colours;
}

void resetPlotColours() { plotColours() = PlotColours(); }
