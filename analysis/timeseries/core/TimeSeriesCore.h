// The time series without a window: one variable of the model against time.
#pragma once

#include <cstdint>
#include <optional>

#include "analysis/common/core/PointSink.h"
#include "platform/core/Refusal.h"

struct ModelState;

// What one run reads from the settings dialog.
struct TimeSeriesSettings {
    bool discrete = true;
    int variable = 1;            // the plotted state slot, 1-based
    // Discrete models: N plotted intervals, S transient points, k model steps per point.
    int pointsPlotted = 100;
    int pointsNotPlotted = 100;
    int timeStep = 1;
    // Continuous models: the ends of the time axis.
    long double startTime = 100;
    long double endTime = 200;
};

// The time axis of a run: N + 1 points from `start` to `end` after S transient points.
struct TimeSeriesWindow {
    std::int32_t plotted = 0;    // N
    std::int32_t transient = 0;  // S
    long double start = 0;
    long double end = 0;
};

// Where a run puts its points, in order.
using TimeSeriesSink = PointSink;

// Where a run starts: the settings dialog's OK also refuses, without a message, a
// continuous window that does not reach three steps past its start or starts before 0.
enum class TimeSeriesStart { SettingsOk, Recompute };

// The first reason why these settings, with the step size h of a continuous model whose
// state vector plots `plottedSlots` slots (its variables and auxiliary plot variables),
// cannot be computed, or nothing: a slot beyond those (the model editor may have dropped
// the variable since the dialog listed it), k below 1, h not above 0, N below 1, S below
// 0, more than MaxPlotPoints (analysis/common/core/ModelRun.h) points or step counts that
// do not fit in 32 bits.
std::optional<Refusal> validateTimeSeries(const TimeSeriesSettings& settings, long double stepSize,
                                          int plottedSlots, TimeSeriesStart start);

// The time axis for these settings with the step size h of a continuous model.
// Discrete: start k*S, end k*(S+N). Continuous: N = Round((end - start) / h) and
// S = Round(start / h), halves to even. Nothing when validateTimeSeries refuses them
// (from the recompute).
std::optional<TimeSeriesWindow> timeSeriesWindow(const TimeSeriesSettings& settings, long double stepSize);

// Computes the series from the model's InitialValues through ModelStep: clears ComputationAborted,
// takes the transient (S*k steps, or S for a continuous model), then adds N + 1 points,
// each followed by k steps (one for a continuous model). Discrete point g is at time
// k*g for g = S..S+N; continuous point g at start + g*(end - start)/N for g = 0..N. A
// failed step sets ComputationAborted and ends the run: the points added so far stay,
// and a failure in the steps after the last point leaves the series complete.
void computeTimeSeriesPoints(ModelState& s, const TimeSeriesSettings& settings, const TimeSeriesWindow& window,
                             TimeSeriesSink& sink);
