// The computation of the basins of attraction.
#include "analysis/basins/core/BasinsCore.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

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
// `m_withinBound` have roots within the radius, and only the others need theirs.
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

    // The ball around the initial values in which this test certainly lets a transient
    // go on, as a batch measures it (StateBall: in double arithmetic, from the initial
    // values rounded to doubles), for the slots the distance reads. A batch's sum d
    // bounds the extended sum of squares D that the test computes: with m slots and the
    // double rounding unit u, d is at least (1 - u)^m times the sum of the rounded
    // differences' squares; each rounded difference is within a factor 1 + u of the
    // difference from the rounded centre, which is within the centre's rounding error
    // e_k of the true one; and D exceeds the true sum by at most a factor
    // (1 + 2^-64)^(m + 2). So d <= ((sqrt(W) (1 - g) - |e|) (1 - g))^2 (1 - g) with a
    // margin g = (m + 4) 2^-50, far wider than these factors, keeps D <= W.
    StateBall quietBall(const TStateVector& centre, std::vector<int> measured) const
    {
        StateBall ball;
        ball.measured = std::move(measured);
        long double errors = 0;
        for (int slot : ball.measured) {
            const double rounded = static_cast<double>(centre[slot]);
            if (!std::isfinite(rounded))
                return ball;   // within stays -1: no ball
            ball.centre.push_back(rounded);
            const long double error = centre[slot] - rounded;
            errors += error * error;
        }
        const long double g = static_cast<long double>(ball.measured.size() + 4) * 0x1p-50L;
        const long double reach = (std::sqrt(m_withinBound) * (1 - g) - std::sqrt(errors) * (1 + g)) * (1 - g);
        if (!(m_withinBound >= 0) || !(reach > 0))
            return ball;
        const long double within = std::min(reach * reach * (1 - g), static_cast<long double>(DBL_MAX));
        double rounded = static_cast<double>(within);
        if (rounded > within)
            rounded = std::nextafter(rounded, 0.0);
        ball.within = rounded;
        return ball;
    }

private:
    long double m_radius;
    long double m_withinBound = -1;
};

// The slots that the distances read.
std::vector<int> measuredSlots(const DistanceMeasure& measure)
{
    if (!measure.allDimensions)
        return {measure.horizontal, measure.vertical};
    std::vector<int> slots;
    for (int k = 1; k <= measure.variables; ++k)
        slots.push_back(k);
    return slots;
}

// Walks the orbit of one cell through the transient and the matching passes.
CellClass classifyCell(const ModelState& s, const BasinsSettings& settings, const DistanceMeasure& measure,
                       const StateBall& quiet, const EscapeRadius& escape, int maxPeriod, TStateVector& values,
                       CellStepper& stepper)
{
    // A failed step or a state beyond the escape radius ends the transient: divergence.
    // (A step inside the quiet ball is certainly neither.)
    bool diverged = false;
    stepper.orbitOutside(values, settings.transient, quiet, [&](const TStateVector& state) {
        diverged = s.ComputationAborted || escape.beyond(squaredDistance(state, s.InitialValues, measure));
        return !diverged;
    });
    if (diverged)
        return Divergence;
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
    const StateBall quiet = escape.quietBall(s.InitialValues, measuredSlots(measure));
    const int slots = std::clamp(s.NumVariables + s.NumAuxPlotVars, 0, MaxSlots);
    return sweepImage(s, image, progress, loopInterval, [&](ModelState& own) -> CellClassifier {
        // Every cell starts from the initial values; a step writes only slots up to n.
        return [&, values = own.InitialValues](int px, int py, CellStepper& stepper) mutable {
            std::copy_n(own.InitialValues.data(), slots, values.data());
            values[settings.horizontalVariable] = image.x(px);
            values[settings.verticalVariable] = image.y(py);
            return classifyCell(own, settings, measure, quiet, escape, maxPeriod, values, stepper);
        };
    });
}
