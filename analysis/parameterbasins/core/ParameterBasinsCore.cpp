// The computation of the parameter basins of periodic cycles.
#include "analysis/parameterbasins/core/ParameterBasinsCore.h"

#include <string>

#include "analysis/basins/core/BasinsCore.h"
#include "analysis/common/core/ParameterSweep.h"
#include "stepping/core/ModelStep.h"

namespace {

CellClass classifyCell(const ParameterBasinsSettings& settings, const DistanceMeasure& measure,
                       TStateVector& values, CellStepper& stepper)
{
    if (!stepper.advance(values, settings.transient))
        return Divergence;
    const TStateVector reference = values;
    for (std::size_t n = 0; n < settings.periods.size(); ++n) {
        const int period = settings.periods[n];
        values = reference;
        if (!stepper.advance(values, period))
            return Divergence;
        if (!(StateDistance(values, reference, measure) < settings.epsilon))
            continue;
        int count = 0;
        for (int i = 0; i < settings.confirmations; ++i) {
            if (!stepper.advance(values, period))
                return Divergence;
            if (StateDistance(values, reference, measure) < settings.epsilon)
                ++count;
        }
        if (count == settings.confirmations)
            return static_cast<CellClass>(n + 1);
    }
    return NonConvergence;
}

}

std::optional<Refusal> validateParameterBasinsModel(const ModelState& s)
{
    if (s.NumParameters < 2)
        return Refusal{"Parameter basins need a model with at least two parameters."};
    return std::nullopt;
}

std::optional<Refusal> validateParameterBasins(const ParameterBasinsSettings& settings, const ModelState& s)
{
    if (std::optional<Refusal> refusal = validateParameterBasinsModel(s))
        return refusal;
    const auto isParameter = [&s](int index) { return index >= 1 && index <= s.NumParameters; };
    if (!isParameter(settings.horizontalParameter) || !isParameter(settings.verticalParameter))
        return Refusal{"Choose the parameters of both axes."};
    if (settings.periods.size() > static_cast<std::size_t>(MaxCycles))
        return Refusal{"At most " + std::to_string(MaxCycles) + " cycle periods can be listed."};
    if (!(settings.epsilon > 0))
        return Refusal{"Epsilon must be greater than 0."};
    if (settings.transient < 0 || settings.confirmations < 0)
        return Refusal{"The numbers of iterations must not be negative."};
    if (std::optional<Refusal> refusal = refuseStepSize(s))
        return refusal;
    return validateImageDomain(settings.domain);
}

void computeParameterBasinsImage(ModelState& s, const ParameterBasinsSettings& settings, CellImage& image,
                                 ProgressSink& progress, std::chrono::nanoseconds loopInterval)
{
    // Both swept parameters get their values back on every way out, a Stop or an error
    // included (the same one twice comes back to its value from before the sweep).
    SweptParameter horizontal(s, settings.horizontalParameter);
    SweptParameter vertical(s, settings.verticalParameter);
    const DistanceMeasure measure{true, s.NumVariables, 1, 1};
    TStateVector values;
    sweepImage(s, image, progress, loopInterval, [&](int px, int py, CellStepper& stepper) {
        horizontal.set(image.x(px));
        vertical.set(image.y(py));
        values = s.InitialValues;
        return classifyCell(settings, measure, values, stepper);
    });
}
