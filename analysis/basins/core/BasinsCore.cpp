// The computation of the basins of attraction.
#include "analysis/basins/core/BasinsCore.h"

#include <algorithm>
#include <cmath>

namespace {

long double squaredDistance(const TStateVector& a, const TStateVector& b, const DistanceMeasure& measure)
{
    long double sum = 0;
    if (measure.allDimensions) {
        for (int k = 1; k <= measure.variables; ++k)
            sum += (a[k] - b[k]) * (a[k] - b[k]);
    } else {
        const long double dx = a[measure.horizontal] - b[measure.horizontal];
        const long double dy = a[measure.vertical] - b[measure.vertical];
        sum = dx * dx + dy * dy;
    }
    return sum;
}

// The escape test of every transient step, StateDistance > radius (a distance that is
// not a number counts as beyond), mostly without the square root: squares up to
// `withinBound` have roots within the radius, and only the others need theirs.
class EscapeRadius {
public:
    explicit EscapeRadius(long double radius) : m_radius(radius)
    {
        if (!(radius >= 0))
            return;   // nothing is known to be within
        m_withinBound = radius * radius;
        while (m_withinBound > 0 && std::sqrt(m_withinBound) > radius)
            m_withinBound = std::nextafter(m_withinBound, 0.0L);
    }
    bool beyond(long double squared) const
    {
        return !(squared <= m_withinBound) && !(std::sqrt(squared) <= m_radius);
    }

private:
    long double m_radius;
    long double m_withinBound = -1;
};

// Walks the orbit of one cell through the transient and the matching passes.
CellClass classifyCell(const ModelState& s, const BasinsSettings& settings, const DistanceMeasure& measure,
                       const EscapeRadius& escape, int maxPeriod, TStateVector& values, CellStepper& stepper)
{
    for (int i = 0; i < settings.transient; ++i) {
        if (!stepper.step(values))
            return Divergence;
        if (escape.beyond(squaredDistance(values, s.InitialValues, measure)))
            return Divergence;
    }
    CellClass found = NonConvergence;
    const int passes = std::max(1, maxPeriod);
    for (int pass = 1; pass <= passes && found == NonConvergence; ++pass) {
        for (std::size_t c = 0; c < settings.cycles.size(); ++c) {
            const BasinCycle& cycle = settings.cycles[c];
            if (!(StateDistance(values, cycle.point, measure) < settings.epsilon))
                continue;
            // The period's steps carry over into the tests that follow.
            if (!stepper.advance(values, cycle.period))
                return Divergence;
            if (StateDistance(values, cycle.point, measure) < settings.epsilon)
                found = static_cast<CellClass>(c + 1);
        }
        if (!stepper.step(values))
            return Divergence;
    }
    return found;
}

}

long double StateDistance(const TStateVector& a, const TStateVector& b, const DistanceMeasure& measure)
{
    return std::sqrt(squaredDistance(a, b, measure));
}

std::optional<Refusal> validateBasinsModel(const ModelState& s)
{
    if (s.NumVariables < 2)
        return Refusal{"Basins of attraction need a model with at least two variables."};
    return std::nullopt;
}

std::optional<Refusal> validateBasins(const BasinsSettings& settings, const ModelState& s)
{
    if (std::optional<Refusal> refusal = validateBasinsModel(s))
        return refusal;
    return validateImageSettings(
        s, {s.NumVariables, "variables", settings.horizontalVariable, settings.verticalVariable, settings.cycles.size(),
            "cycles", settings.epsilon, settings.transient < 0,
            "The number of transient iterations must not be negative.", settings.domain});
}

int MaxPeriod(const BasinsSettings& settings)
{
    int largest = 0;
    for (const BasinCycle& cycle : settings.cycles)
        largest = std::max(largest, cycle.period);
    return largest;
}

bool computeBasinsImage(ModelState& s, const BasinsSettings& settings, CellImage& image, ProgressSink& progress,
                        std::chrono::nanoseconds loopInterval)
{
    const DistanceMeasure measure{settings.allDimensions, s.NumVariables, settings.horizontalVariable,
                                  settings.verticalVariable};
    const int maxPeriod = MaxPeriod(settings);
    const EscapeRadius escape(settings.maxDistance);
    TStateVector values;
    return sweepImage(s, image, progress, loopInterval, [&](int px, int py, CellStepper& stepper) {
        values = s.InitialValues;
        values[settings.horizontalVariable] = image.x(px);
        values[settings.verticalVariable] = image.y(py);
        return classifyCell(s, settings, measure, escape, maxPeriod, values, stepper);
    });
}
