// What the windows of the parameter sweeps share: the checked reading of a run, the plot
// field's width (the default resolution), the texts of the range labels, the reading of
// the range, the sink that puts a sweep's points into a series, and the clamping of the
// shared indices.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "analysis/common/core/ParameterSweep.h"
#include "platform/DialogParts.h"
#include "platform/ManualScalingGroup.h"
#include "platform/core/Refusal.h"
#include "shell/core/ModelState.h"

class LinePlotWindow;
class PlotSeries;
class QLineEdit;
class ResolutionGroup;

// What one sweep takes from its settings dialog, read in one go.
template <class Settings>
struct SweepRun {
    Settings settings;
    std::optional<ScalingChoice> scaling;   // nothing: the bounds are not numbers
};

// An analysis' check of its settings against the model.
template <class Settings>
using SweepValidation = std::optional<Refusal> (*)(const Settings&, const ModelState&);

// The run, or nothing when the model cannot compute it (the reason has been shown).
// Nothing has changed either way.
template <class Settings>
std::optional<SweepRun<Settings>> checkedSweepRun(SweepRun<Settings> run, SweepValidation<Settings> validate)
{
    if (const std::optional<Refusal> refusal = validate(run.settings, state())) {
        showRefusal(*refusal);
        return std::nullopt;
    }
    return run;
}

// The width in pixels of the window's plotting field: the graph's width less its left
// axis (line, ticks and tick labels) and the margins, for the window's current size,
// also while the window has never been shown.
int plotFieldWidth(LinePlotWindow& window);

// The number of intervals of a run: the manual resolution when it is checked (a text
// that is not an integer throws ConversionError), otherwise the plot field's width.
std::int32_t sweepResolution(const ResolutionGroup& resolution, LinePlotWindow& window);

// The number in a range edit; a text that is not one throws ConversionError.
long double rangeValue(const QLineEdit* edit);

// "Min Value " or "Max Value " followed by the parameter's name and " :".
QString rangeLabel(const char* end, const std::string& parameterName);

// The name of parameter `index` (1-based) of the loaded model, or "" for none.
std::string parameterNameAt(int index);

// An index that Edit > Settings... brings into 1..count: first to at least 1, then to at
// most count (so 0 for a model without parameters).
void clampIndex(int& index, int count);

// Puts a sweep's points into a plot series; showing the points so far releases the
// series' redraw lock once (a full redraw) and locks it again.
class SeriesSweepSink : public SweepSink {
public:
    explicit SeriesSweepSink(PlotSeries& series) : m_series(series) {}
    void addPoint(double x, double y) override;
    void showPointsSoFar() override;

private:
    PlotSeries& m_series;
};
