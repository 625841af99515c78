// The iterating objects without a window: a polygon or a circle of initial states in
// the plane of two variables, iterated point by point, and the model's attractor.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Refusal.h"

struct ModelState;

// Where a computation puts its points, in order.
using ObjectPointSink = std::function<void(double x, double y)>;

enum class ObjectShape { Polygon, Circle };

// What a build reads from the settings dialog.
struct IteratingObjectSettings {
    int horizontal = 1;   // h: the variable on the horizontal axis, 1-based
    int vertical = 2;     // v: the variable on the vertical axis
    ObjectShape shape = ObjectShape::Polygon;
    // n: points per polygon edge, or points on the circle.
    int resolution = 100;
    long double radius = 0.5;
    // The grid's rows, each with the values of variables 1..NumVariables: the polygon's
    // vertices in order, or the circle's centre in the first row.
    std::vector<std::vector<long double>> vertices;
    bool showAttractor = true;
    int attractorPoints = 1000;      // "# Points Plotted"
    int attractorTransient = 1000;   // "# Points Not Plotted"
};

// The most points an object may have, and the most vertices.
constexpr std::int64_t MaxObjectPoints = 1000000;
constexpr int MaxVertices = 10;

// The first reason why the object cannot be built for this model, or nothing: an axis
// variable outside 1..NumVariables, a resolution below 1, no vertex or more than
// MaxVertices, a grid row that does not hold every variable, negative attractor counts,
// or more than MaxObjectPoints points.
std::optional<Refusal> validateIteratingObject(const IteratingObjectSettings& settings, const ModelState& s);
// The refusal of axis variables outside 1..NumVariables of the model in use.
std::optional<Refusal> refuseAxisVariables(int horizontal, int vertical, const ModelState& s);

// The attractor beneath the object: one orbit from InitialValues, clearing
// ComputationAborted first; after the transient, each point (x_h, x_v) is added before
// the step that follows it. A failed step ends the orbit there.
void computeAttractor(ModelState& s, const IteratingObjectSettings& settings, const ObjectPointSink& attractor);

// The object: its points, each with the values of the model slots it was built for,
// advanced in place by every generation.
class IteratingObject {
public:
    IteratingObject() = default;

    // The points of a validated object for a model with these counts. Polygon: n points
    // per edge (vertex j to j + 1, and the last back to the first), the start vertex
    // included and the end excluded, every variable interpolated. Circle: n points
    // centre + r (cos 2 pi t / n, sin 2 pi t / n) in the variables h and v (v written last),
    // the centre's values in every other variable. Slots behind the variables start at
    // 0. An arithmetic fault throws FloatingPointError.
    static IteratingObject build(const IteratingObjectSettings& settings, int numVariables, int numAuxPlotVars);

    std::int64_t ObjectPointCount() const { return m_count; }
    // The value of a slot (1-based) of a point (0-based); 0 for a slot the point does
    // not hold.
    long double value(std::int64_t point, int slot) const;

    // One generation: `rounds` model steps of every point, point by point in index
    // order, stepping nothing once ComputationAborted is set. A point takes the model's
    // slots as they are now (the ones the object was not built with start at 0).
    // Whether the generation is complete, ComputationAborted clear.
    bool advance(ModelState& s, int rounds);

    // Adds (x_h, x_v) of every point, in index order.
    void addPoints(int horizontal, int vertical, const ObjectPointSink& sink) const;

private:
    IteratingObject(std::int64_t count, int width);
    // Makes every point hold at least `slots` slots, the new ones 0.
    void widen(int slots);
    long double* point(std::int64_t index) { return &ObjectPoints[static_cast<std::size_t>(index * m_width)]; }

    std::int64_t m_count = 0;
    int m_width = 0;   // slots held per point
    // The points one after the other, m_width slots each.
    std::vector<long double> ObjectPoints;
};
