// The parameter basins of periodic cycles without a window: for each cell of a
// rectangle in the plane of two parameters, the first listed period on which the orbit
// from the initial values returns to its post-transient state.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "analysis/image/core/CellImage.h"
#include "analysis/image/core/ImageSweep.h"
#include "platform/core/Refusal.h"

class ProgressSink;

// What one run reads from the settings dialog.
struct ParameterBasinsSettings {
    int horizontalParameter = 1;   // BasinHorPar, 1-based
    int verticalParameter = 2;     // BasinVertPar
    int transient = 100;
    int confirmations = 1;         // the "Check #Times" repetitions
    long double epsilon = 0.001L;
    std::vector<int> periods;      // the candidates, CycleCount of them, in grid order
    ImageDomain domain;
};

// Why no parameter basins can be computed for this model: it has fewer than two
// parameters.
std::optional<Refusal> validateParameterBasinsModel(const ModelState& s);

// The first reason why these settings cannot be computed for this model, or nothing:
// validateParameterBasinsModel's, an axis parameter outside 1..NumParameters, more than
// MaxCycles candidates, epsilon not above 0, a negative transient or confirmation count,
// a continuous model whose step size is not above 0, or a domain that
// validateImageDomain refuses.
std::optional<Refusal> validateParameterBasins(const ParameterBasinsSettings& settings, const ModelState& s);

// Computes every cell with the two axis parameters set to the cell's coordinates (the
// vertical one last, so it stays when both are the same parameter): from InitialValues a
// transient, whose end state is the reference; then each candidate period p in grid
// order is tried from the reference and found when the orbit is within epsilon of the
// reference after p steps and again after each of `confirmations` further p steps
// (every repetition is made). Distances run over all state variables. A failed model
// step makes the cell diverge. Every parameter value is restored afterwards, however
// the computation ends. See sweepImage for Stop and the progress; false when Stop ended
// the image.
bool computeParameterBasinsImage(ModelState& s, const ParameterBasinsSettings& settings, CellImage& image,
                                 ProgressSink& progress,
                                 std::chrono::nanoseconds loopInterval = DefaultLoopInterval);
