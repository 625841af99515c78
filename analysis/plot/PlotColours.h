// The two colour dialogs that every plot window shares: the graph's background colour
// and the line colour, each remembering the last choice.
#pragma once

#include "platform/ColorDialog.h"

struct PlotColours {
    ColorDialog GraphBGC{Qt::white};
    ColorDialog GraphLC{Qt::blue};
};

// The session's dialogs; a session starts them at white and blue.
PlotColours& plotColours();
void resetPlotColours();
