// The window with the statistics and the histogram of a series.
#pragma once

#include "platform/MervikWindow.h"

class TSeriesinfo : public MervikWindow {
    Q_OBJECT
public:
    TSeriesinfo();
};
