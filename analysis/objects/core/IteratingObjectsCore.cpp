// The computation of the iterating objects.
#include "analysis/objects/core/IteratingObjectsCore.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/FpFaults.h"
#include "shell/core/ModelState.h"
#include "stepping/core/ModelOrbit.h"
#include "stepping/core/ModelStep.h"

namespace {

std::int64_t pointsOf(const IteratingObjectSettings& settings)
{
    // A circle counts as one corner however many rows are given: resolution 100 makes 100 points
    // on a circle and 400 on four vertices. The 64-bit count keeps the product from overflowing an
    // int.
    const std::int64_t corners = settings.shape == ObjectShape::Circle ? 1 : static_cast<std::int64_t>(settings.vertices.size());
    return settings.resolution * corners;
}

}

std::optional<Refusal> refuseAxisVariables(int horizontal, int vertical, const ModelState& s)
{
    const auto isVariable = [&s](int slot) { return slot >= 1 && slot <= s.NumVariables; };
    if (!isVariable(horizontal) || !isVariable(vertical))
        return Refusal{"Choose the variables of both axes."};
    return std::nullopt;
}

std::optional<Refusal> validateIteratingObject(const IteratingObjectSettings& settings, const ModelState& s)
{
    if (std::optional<Refusal> refusal = refuseAxisVariables(settings.horizontal, settings.vertical, s))
        return refusal;
    if (settings.resolution < 1)
        return Refusal{"The resolution must be at least 1."};
    if (settings.vertices.empty() || settings.vertices.size() > static_cast<std::size_t>(MaxVertices))
        return Refusal{"The object needs 1 to " + std::to_string(MaxVertices) + " vertices."};
    // build reads one value per variable from each row without checking, so a row of another
    // length must stop here.
    for (const std::vector<long double>& vertex : settings.vertices) {
        if (vertex.size() != static_cast<std::size_t>(s.NumVariables))
            return Refusal{"Every point of the grid needs a value for each variable."};
    }
    if (settings.showAttractor && (settings.attractorPoints < 0 || settings.attractorTransient < 0))
        return Refusal{"The attractor's counts must not be negative."};
    // Computed after the checks above, which bound both factors from below and the vertices from
    // above. Four vertices at resolution 250000 give exactly 1000000 points and pass; 250001 gives
    // 1000004 and is refused.
    const std::int64_t points = pointsOf(settings);
    if (points > MaxObjectPoints)
        return Refusal{"The object would have " + std::to_string(points) + " points; at most "
                       + std::to_string(MaxObjectPoints) + " can be iterated: lower the resolution."};
    return std::nullopt;
}

void computeAttractor(ModelState& s, const IteratingObjectSettings& settings, const ObjectPointSink& attractor)
{
    // The orbit runs on a copy, so the model's initial values stay as they are.
    TStateVector AttractorState = s.InitialValues;
    s.ComputationAborted = false;
    advanceModel(s, AttractorState, settings.attractorTransient);
    // A point, then a step, attractorPoints times; a failed step ends it before its point.
    const int seen[] = {settings.horizontal, settings.vertical};
    plotOrbit(s, AttractorState, settings.attractorPoints, 1, seen, [&](const TStateVector& state) {
        attractor(static_cast<double>(state[settings.horizontal]), static_cast<double>(state[settings.vertical]));
        return true;
    });
}

IteratingObject::IteratingObject(std::int64_t count, int width)
    : m_count(count), m_width(width), ObjectPoints(static_cast<std::size_t>(count * width), 0.0L)
{
}

IteratingObject IteratingObject::build(const IteratingObjectSettings& settings, int numVariables, int numAuxPlotVars)
{
    const std::int64_t n = settings.resolution;
    // The slots of the auxiliary plot variables are held behind the variables, and a point has at
    // least one slot and at most MaxSlots.
    IteratingObject object(pointsOf(settings), std::clamp(numVariables + numAuxPlotVars, 1, MaxSlots));
    // Clears faults raised by earlier arithmetic, so that the single check at the end reports only
    // those of this build.
    clearFpFaults();
    if (settings.shape == ObjectShape::Polygon) {
        const std::int64_t corners = static_cast<std::int64_t>(settings.vertices.size());
        for (std::int64_t j = 0; j < corners; ++j) {
            const std::vector<long double>& start = settings.vertices[static_cast<std::size_t>(j)];
            // The remainder closes the polygon: with four corners, edge 3 runs from vertex 3 back
            // to vertex 0. A single vertex is its own end, so the step is 0 and all n points
            // coincide.
            const std::vector<long double>& end = settings.vertices[static_cast<std::size_t>((j + 1) % corners)];
            for (int i = 1; i <= numVariables; ++i) {
                const long double from = start[static_cast<std::size_t>(i - 1)];
                const long double step = (end[static_cast<std::size_t>(i - 1)] - from) / n;
                // The end is left out because the next edge starts with it. From 0 to 1 with n = 4
                // the values are 0, 0.25, 0.5 and 0.75, and edge 2 begins at point 8.
                for (std::int64_t u = 0; u < n; ++u)
                    object.point(j * n + u)[i - 1] = from + u * step;
            }
        }
    } else {
        const std::vector<long double>& centre = settings.vertices.front();
        const int h = settings.horizontal;
        const int v = settings.vertical;
        for (std::int64_t t = 0; t < n; ++t) {
            long double* values = object.point(t);
            std::copy(centre.begin(), centre.end(), values);
            // The points go round from angle 0 and stop one step short of the full turn: n = 4
            // gives 0, 90, 180 and 270 degrees.
            const long double angle = 2 * std::numbers::pi_v<long double> * t / n;
            values[h - 1] = centre[static_cast<std::size_t>(h - 1)] + settings.radius * std::cos(angle);
            // When both axes show the same variable, as in a one-variable model, this overwrites
            // the cosine value and the sine remains.
            values[v - 1] = centre[static_cast<std::size_t>(v - 1)] + settings.radius * std::sin(angle);
        }
    }
    // A fault throws before the object is handed out, so the caller's own object is untouched.
    throwOnFpFault();
    return object;
}

long double IteratingObject::value(std::int64_t point, int slot) const
{
    // addPoints relies on this: a slot that the points do not hold is plotted as 0 instead of
    // being read from a neighbouring point.
    if (point < 0 || point >= m_count || slot < 1 || slot > m_width)
        return 0;
    return ObjectPoints[static_cast<std::size_t>(point * m_width + slot - 1)];
}

void IteratingObject::widen(int slots)
{
    if (slots <= m_width)
        return;
    std::vector<long double> wider(static_cast<std::size_t>(m_count * slots), 0.0L);
    // The points move apart as the stride grows: from 2 to 3 slots, point 1 goes from index 2 to
    // index 3. point() still uses the old m_width here, so the new width is stored only after the
    // copy.
    for (std::int64_t p = 0; p < m_count; ++p)
        std::copy_n(point(p), m_width, &wider[static_cast<std::size_t>(p * slots)]);
    ObjectPoints = std::move(wider);
    m_width = slots;
}

bool IteratingObject::advance(ModelState& s, int rounds)
{
    // The model may have gained slots since the build. Points are not narrowed when it has fewer.
    widen(std::min(s.NumVariables + s.NumAuxPlotVars, MaxSlots));
    // Slots behind the point's own ones are never written by the step: they stay 0.
    TStateVector values{};
    // Every point makes one step before any makes its second. An abort ends both loops without
    // undoing anything: points before the failing one are then a step ahead of those behind it. A
    // flag already set on entry means no step at all.
    for (int round = 0; round < rounds && !s.ComputationAborted; ++round) {
        for (std::int64_t p = 0; p < m_count && !s.ComputationAborted; ++p) {
            long double* stored = point(p);
            std::copy_n(stored, m_width, values.data());
            ModelStep(s, values);
            std::copy_n(values.data(), m_width, stored);
        }
    }
    return !s.ComputationAborted;
}

void IteratingObject::addPoints(int horizontal, int vertical, const ObjectPointSink& sink) const
{
    for (std::int64_t p = 0; p < m_count; ++p)
        sink(static_cast<double>(value(p, horizontal)), static_cast<double>(value(p, vertical)));
}
