// The computation of the graphical analysis.
#include "analysis/graphical/core/GraphicalAnalysisCore.h"

#include <string>
#include <utility>

#include "platform/plot/core/PlotBounds.h"
#include "stepping/core/ModelOrbit.h"

// Checks the settings, orders the interval and then turns model steps into plot points. A caller
// validates first, passes graphInterval's result to run, and extends the cobweb with
// nextIterations. Both of these step the map through iterate and its one state vector, while
// CobwebPoint and CobwebFirstStep carry the orbit from one call to the next.
std::optional<Refusal> graphAnalysisModelRefusal(const ModelState& s)
{
    if (s.NumVariables != 1)
        return Refusal{"The graphical analysis needs a model of one variable: this model has "
                       + std::to_string(s.NumVariables) + "."};
    return std::nullopt;
}

std::optional<Refusal> validateGraphAnalysis(const GraphAnalysisSettings& settings, const ModelState& s)
{
    if (std::optional<Refusal> refusal = graphAnalysisModelRefusal(s))
        return refusal;
    // Reversed ends pass this test, since graphInterval swaps them later.
    if (settings.minValue == settings.maxValue)
        return Refusal{"Min Value and Max Value are equal: enter an interval of some width."};
    if (std::optional<Refusal> refusal =
            refuseUnplottableBounds("The Min Value and the Max Value", settings.minValue, settings.maxValue))
        return refusal;
    if (settings.iterateOrder < 1 || settings.iterateOrder > MaxIterateOrder)
        return Refusal{"The iterated map must be of order 1 to " + std::to_string(MaxIterateOrder) + "."};
    return std::nullopt;
}

GraphInterval graphInterval(const GraphAnalysisSettings& settings)
{
    GraphInterval interval;
    interval.a = settings.minValue;
    interval.b = settings.maxValue;
    if (interval.a > interval.b)
        std::swap(interval.a, interval.b);
    interval.x0 = settings.initialValue;
    if (interval.x0 > interval.b || interval.x0 < interval.a) {
        const long double a = interval.a;
        const long double b = interval.b;
        // This lies a third of the way up from a: an initial value of 5 on [-2, 4] becomes 0.
        interval.x0 = static_cast<double>((2 * a + b) / 3);
    }
    return interval;
}

bool GraphicalAnalysis::iterate(ModelState& s, long double x, int k)
{
    m_values[1] = x;
    return advanceModel(s, m_values, k);
}

void GraphicalAnalysis::run(ModelState& s, const GraphInterval& interval, int k, const GraphPictureSinks& sinks)
{
    s.ComputationAborted = false;
    CobwebFirstStep = true;
    const long double a = interval.a;
    const long double b = interval.b;
    for (int i = 1; i <= MapSamples; ++i) {
        // The product with i comes first, in long double, so no integer division takes place. On
        // [0, 1] the samples run from 0.00125 to 1; a itself is not sampled.
        const long double x = a + (b - a) * i / MapSamples;
        if (!iterate(s, x, k))
            break;
        sinks.map(static_cast<double>(x), static_cast<double>(m_values[1]));
    }
    sinks.diagonal(interval.b, interval.b);
    sinks.diagonal(interval.a, interval.a);
    sinks.cobweb(interval.x0, interval.a);
    CobwebPoint = interval.x0;
}

void GraphicalAnalysis::nextIterations(ModelState& s, int k, int count, const GraphPointSink& cobweb)
{
    for (int n = 0; n < count; ++n) {
        if (iterate(s, CobwebPoint, k)) {
            const double point = static_cast<double>(CobwebPoint);
            if (CobwebFirstStep)
                CobwebFirstStep = false;
            else
                cobweb(point, point);
            cobweb(point, static_cast<double>(m_values[1]));
        }
        // This also runs after a failure. iterate put P into slot 1 before stepping, so once the
        // computation is aborted P stays in place.
        CobwebPoint = m_values[1];
    }
}

std::int64_t GraphicalAnalysis::nextIterationsPoints(int count) const
{
    // Widened before doubling, so that a large count cannot overflow int. Five steps give at most
    // 9 points right after a run and 10 later.
    return 2 * static_cast<std::int64_t>(count) - (CobwebFirstStep && count > 0 ? 1 : 0);
}
