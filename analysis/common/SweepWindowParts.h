// What the windows of the parameter sweeps share: the run that a settings dialog hands
// to its window, the plot field's width (the default resolution), the texts of the range
// labels, the sink that puts a sweep's points into a series, and the clamping of the
// shared indices.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "analysis/common/core/ParameterSweep.h"
#include "platform/ManualScalingGroup.h"

class LinePlotWindow;
class PlotSeries;

// What one sweep takes from its settings dialog, read in one go.
template <class Settings>
struct SweepRun {
    Settings settings;
    std::optional<ScalingChoice> scaling;   // nothing: the bounds are not numbers
    // No manual resolution: every run of these settings takes the plot field's width at
    // that moment as settings.resolution.
    bool followsFieldWidth = false;
};

// The width in pixels of the window's plotting field: the graph's width less its left
// axis (line, ticks and tick labels) and the margins, for the window's current size,
// also while the window has never been shown.
int plotFieldWidth(LinePlotWindow& window);

// "Min Value " or "Max Value " followed by the parameter's name and " :".
QString rangeLabel(const char* end, const std::string& parameterName);

// The name of parameter `index` (1-based) of the loaded model, or "" for none.
std::string parameterNameAt(int index);

// An index that Edit > Settings... brings into 1..count: first to at least 1, then to at
// most count (so 0 for a model without parameters).
void clampIndex(int& index, int count);

// Puts a sweep's points into a plot series; showing the points so far releases the
// series' redraw lock once (which shows the points added since) and locks it again.
class SeriesSweepSink : public SweepSink {
public:
    explicit SeriesSweepSink(PlotSeries& series) : m_series(series) {}
    void addPoint(double x, double y) override;
    void showPointsSoFar() override;

private:
    PlotSeries& m_series;
};
