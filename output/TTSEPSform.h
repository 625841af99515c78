// The EPS dialog of the line plots.
#pragma once

#include "platform/MervikWindow.h"
#include "platform/plot/PlotSeries.h"

class QLineEdit;

class TTSEPSform : public MervikWindow {
    Q_OBJECT
public:
    TTSEPSform();

    // Prepares the dialog from the hand-over below and shows it.
    void ShowTSEPSForm();

    // The hand-over that a plot window's Create EPS fills: the plot kind (0 lines,
    // 1 dots, 2 graphical analysis), the window's series (only read) and the ranges
    // its axes show.
    int Tag = 0;
    const PlotSeries* data1 = &m_ownSeries[0];
    const PlotSeries* data2 = &m_ownSeries[1];
    const PlotSeries* data3 = &m_ownSeries[2];
    const PlotSeries* data4 = &m_ownSeries[3];
    const PlotSeries* data5 = &m_ownSeries[4];
    QLineEdit* MinX = nullptr;
    QLineEdit* MaxX = nullptr;
    QLineEdit* MinY = nullptr;
    QLineEdit* MaxY = nullptr;

private:
    // Until a window hands over its own, the dialog exports these empty series.
    PlotSeries m_ownSeries[5];
};
