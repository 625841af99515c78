// The graphical-analysis window: the graph of the k-th iterate of a one-dimensional map
// with the diagonal, and the cobweb of an orbit drawn on it click by click.
#pragma once

#include "analysis/graphical/core/GraphicalAnalysisCore.h"
#include "analysis/plot/IteratingPlotWindow.h"

class Tgranform : public IteratingPlotWindow {
    Q_OBJECT
public:
    Tgranform();

    PlotSeries map;       // the graph of f^k
    PlotSeries yequalx;   // the diagonal
    PlotSeries data;      // the cobweb
    PlotSeries data1;     // stays empty: the EPS dialog's unused slots

    // Computes the picture for validated settings without drawing it: the map graph,
    // the diagonal and the cobweb's start, both axes fixed to [a, b]; publishes k as the
    // print's iterate order.
    void computeGraphAnalysis(const GraphAnalysisSettings& settings);
    // Draws the window with the map graph.
    void plotMap();

    // Draws the chosen number of cobweb steps, each of k model steps, k read now.
    void NextIterations1Click() override;
    // Computes and draws the picture again from the settings.
    void ClearForm1Click() override;

    const GraphicalAnalysis& analysis() const { return m_analysis; }

protected:
    QWidget& settingsDialog() const override;
    QWidget& stepsDialog() const override;
    // The iterated map goes back to order 1.
    void formClose() override;

private:
    GraphicalAnalysis m_analysis;
};

// Reads and checks the settings dialog, then computes the window's picture without
// drawing it, as Clear Form and the recompute after a parameter change do. A field that
// is not a number throws ConversionError and a refused interval shows why; either way
// nothing changes. Whether the picture was computed.
bool ComputeGraphAnalysis();
