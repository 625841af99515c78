// Holds a series' redraw lock for a scope: points added meanwhile are drawn at once when
// it ends, however the scope is left.
#pragma once

#include "platform/plot/PlotSeries.h"

class SeriesRedrawLock {
public:
    explicit SeriesRedrawLock(PlotSeries& series) : m_series(series) { m_series.setRedrawLocked(true); }
    ~SeriesRedrawLock() { m_series.setRedrawLocked(false); }
    SeriesRedrawLock(const SeriesRedrawLock&) = delete;
    SeriesRedrawLock& operator=(const SeriesRedrawLock&) = delete;

private:
    PlotSeries& m_series;
};
