// The basins of attraction without a window: for each cell of a rectangle of starting
// points in the plane of two variables, which listed cycle the orbit settles on.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "analysis/image/core/CellImage.h"
#include "analysis/image/core/ImageSweep.h"
#include "platform/core/Refusal.h"

class ProgressSink;

// A cycle the user knows: its period and one point on it (slots 1..NumVariables).
struct BasinCycle {
    int period = 0;
    TStateVector point;
};

// What one run reads from the settings dialog.
struct BasinsSettings {
    int horizontalVariable = 1;   // BasinHorVar, a 1-based state slot
    int verticalVariable = 2;     // BasinVertVar
    int transient = 200;
    long double maxDistance = 1000;   // the escape radius around InitialValues
    long double epsilon = 0.001L;
    bool allDimensions = false;       // "All dim."
    std::vector<BasinCycle> cycles;   // CycleCount of them, in grid order
    ImageDomain domain;
};

// Which slots a distance measures: all NumVariables state variables, or only the two
// axis variables.
struct DistanceMeasure {
    bool allDimensions = false;
    int variables = 0;
    int horizontal = 1;
    int vertical = 2;
};

// The Euclidean distance of a and b over the slots the measure names, in extended
// precision.
long double StateDistance(const TStateVector& a, const TStateVector& b, const DistanceMeasure& measure);

// Why no basins can be computed for this model: it has fewer than two variables.
std::optional<Refusal> validateBasinsModel(const ModelState& s);

// The first reason why these settings cannot be computed for this model, or nothing:
// validateBasinsModel's, an axis variable outside 1..NumVariables, more than
// MaxCycles cycles, epsilon not above 0, a negative transient, a continuous model whose
// step size is not above 0, or a domain that validateImageDomain refuses.
std::optional<Refusal> validateBasins(const BasinsSettings& settings, const ModelState& s);

// The largest listed period, 0 when none is positive: at most that many matching passes
// are made per cell (and at least one).
int MaxPeriod(const BasinsSettings& settings);

// Computes every cell of the image from InitialValues with the two axis variables set to
// the cell's coordinates (the vertical one last, so it stays when both are the same
// variable): a transient during which leaving MaxDistance around InitialValues (or a
// distance that is not a number) is divergence; then matching passes, each of which
// tests every cycle in grid order: a state within epsilon of the cycle's point is
// advanced by its period and, if within epsilon again, takes that cycle (the last in
// the grid wins a pass), and every pass ends with one more step. A failed model step
// anywhere makes the cell diverge. See sweepImage for Stop and the progress; false when
// Stop ended the image.
bool computeBasinsImage(ModelState& s, const BasinsSettings& settings, CellImage& image, ProgressSink& progress,
                        std::chrono::nanoseconds loopInterval = DefaultLoopInterval);
