// A computation's points going into a series of a plot window.
#pragma once

#include "analysis/common/core/PointSink.h"
#include "platform/plot/PlotSeries.h"

class PlotSeriesSink : public PointSink {
public:
    enum class Redraw {
        Later,       // the series is inactive or drawn once the run has ended
        UnderLock,   // the series is on screen: each point is added under its redraw lock
    };

    explicit PlotSeriesSink(PlotSeries& series, Redraw redraw = Redraw::Later) : m_series(series), m_redraw(redraw) {}

    void addPoint(double x, double y) override
    {
        if (m_redraw == Redraw::UnderLock)
            m_series.setRedrawLocked(true);
        m_series.addPoint(x, y);
    }

private:
    PlotSeries& m_series;
    Redraw m_redraw;
};
