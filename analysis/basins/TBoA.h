// The image window of the basins of attraction: the basin image frame with its own
// Parameters and Settings.
#pragma once

#include "analysis/image/BasinImageWindow.h"

class TBoA : public BasinImageWindow {
    Q_OBJECT
public:
    TBoA();

protected:
    // Opens the parameters dialog; its Accept recomputes the image while the window is
    // visible.
    void Parameters1Click() override;
    // Shows the settings dialog as it was left.
    void PlotSettings1Click() override;
};
