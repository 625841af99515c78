// The graphical analysis without a window: the graph of the k-th iterate of a
// one-dimensional map over an interval, the diagonal, and the cobweb of an orbit.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/Refusal.h"
#include "shell/core/ModelState.h"

// Where a computation puts its points, in order.
using GraphPointSink = std::function<void(double x, double y)>;

// What a run reads from the settings dialog.
struct GraphAnalysisSettings {
    double minValue = 0;          // "Min Value"
    double maxValue = 1;          // "Max Value"
    int iterateOrder = 1;         // "Iterated Map": k
    double initialValue = 0.34;   // "Initial Value:"
};

// The samples of the graph of f^k, and the largest k.
constexpr int MapSamples = 800;
constexpr int MaxIterateOrder = 100;

// Why these settings cannot be computed on the model of s: a model of more than one
// variable (see graphAnalysisModelRefusal), an empty interval (Min = Max), one that
// the plot would not show whole (both axes span it), or k outside 1..MaxIterateOrder.
// Nothing when they can.
std::optional<Refusal> validateGraphAnalysis(const GraphAnalysisSettings& settings, const ModelState& s);

// Why the model of s has no graph to analyse: it has more than one variable, whose
// others would carry over from one sample or cobweb step to the next (the model
// editor's OK may have given it them since the window opened). Nothing for a model of
// one variable.
std::optional<Refusal> graphAnalysisModelRefusal(const ModelState& s);

// The interval of a run: its ends ordered so that a <= b, and the cobweb's start, which
// becomes (2a + b) / 3 when the initial value lies outside [a, b].
struct GraphInterval {
    double a = 0;
    double b = 1;
    double x0 = 0;
};
GraphInterval graphInterval(const GraphAnalysisSettings& settings);

// The three pictures that a run fills.
struct GraphPictureSinks {
    GraphPointSink map;        // the graph of f^k
    GraphPointSink diagonal;   // y = x
    GraphPointSink cobweb;     // the orbit's staircase
};

// The window's values between clicks: the state vector through which the map is
// stepped (only its first slot is set; the others start at 0) and the cobweb's point.
class GraphicalAnalysis {
public:
    // A run over the interval, as a window's OK, Clear Form or recompute does: clears
    // ComputationAborted; the graph of f^k at x_i = a + (b - a) i / 800, i = 1..800, each
    // sample stepped k times from x_i; the diagonal (b, b), (a, a); the cobweb's start
    // (x0, a). A failed step ends the graph before that sample (ComputationAborted stays
    // set); the diagonal and the start are added all the same.
    void run(ModelState& s, const GraphInterval& interval, int k, const GraphPictureSinks& sinks);

    // `count` cobweb steps of k model steps each: from the cobweb's point P to its image
    // f^k(P), adding (P, P) (except for the first step after a run) and (P, f^k(P)). While
    // ComputationAborted is set, from any computation, no step adds a point and P keeps the
    // value the last successful step left.
    void nextIterations(ModelState& s, int k, int count, const GraphPointSink& cobweb);
    // The most points that nextIterations adds in `count` steps.
    std::int64_t nextIterationsPoints(int count) const;

    // Kept in extended precision: the next step starts from the image exactly as the
    // model step delivered it.
    long double CobwebPoint = 0;
    bool CobwebFirstStep = false;

private:
    // Sets the first slot to x and steps k times while no step has failed; whether all
    // k steps worked.
    bool iterate(ModelState& s, long double x, int k);

    TStateVector m_values{};
};
