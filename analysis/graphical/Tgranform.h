// The graphical-analysis window: the graph of the k-th iterate of a one-dimensional map
// with the diagonal, and the cobweb of an orbit drawn on it click by click. It keeps the
// settings of its last run.
#pragma once

#include <optional>

#include "analysis/common/core/RunOutcome.h"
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

    // The settings dialog's OK, with settings that validateGraphAnalysis took: the
    // window keeps them, computes the picture, draws itself and comes to the front.
    void startRun(const GraphAnalysisSettings& settings);
    // Computes the picture without drawing it, for settings checked again now (a refusal
    // shows why and changes nothing): the map graph, the diagonal and the cobweb's
    // start, both axes fixed to [a, b]; publishes k as the print's iterate order.
    RunOutcome ComputeGraphAnalysis(const GraphAnalysisSettings& settings);
    // The last run again, as Clear Form and the recompute after a parameter change do:
    // drawn unless it was refused.
    void rerun();
    // Draws the window with the map graph.
    void plotMap();

    // Draws the chosen number of cobweb steps, each of k model steps, k read now.
    void NextIterations1Click() override;
    // Computes and draws the picture again from the last run's settings.
    void ClearForm1Click() override;

    const GraphicalAnalysis& analysis() const { return m_analysis; }

protected:
    QWidget& settingsDialog() const override;
    QWidget& stepsDialog() const override;
    // The iterated map goes back to order 1.
    void formClose() override;

private:
    GraphicalAnalysis m_analysis;
    std::optional<GraphAnalysisSettings> m_lastRun;
};
