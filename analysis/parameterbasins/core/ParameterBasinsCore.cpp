// The computation of the parameter basins of periodic cycles.
#include "analysis/parameterbasins/core/ParameterBasinsCore.h"

#include "analysis/basins/core/BasinsCore.h"
#include "analysis/common/core/ParameterSweep.h"

namespace {

// The first period that fits wins, so the order of the list matters. A fixed point also returns
// after 2 steps: with the periods 2, 1 it is classed under period 2, with 1, 2 under period 1.
// values is working space and is left wherever the last test stopped.
CellClass classifyCell(const ParameterBasinsSettings& settings, const DistanceMeasure& measure,
                       TStateVector& values, CellStepper& stepper)
{
    if (!stepper.advance(values, settings.transient))
        return Divergence;
    const TStateVector reference = values;
    for (std::size_t n = 0; n < settings.periods.size(); ++n) {
        const int period = settings.periods[n];
        // Each candidate starts again from the reference. Without this, a period would be tested
        // from the state that the previous candidate's steps had left.
        values = reference;
        if (!stepper.advance(values, period))
            return Divergence;
        // Written as a negated "less than" so that a distance that is not a number counts as not
        // close; testing for >= would let it through. A distance of exactly epsilon is not close
        // either.
        if (!(StateDistance(values, reference, measure) < settings.epsilon))
            continue;
        int count = 0;
        // The orbit runs on without going back to the reference: period 3 with 2 confirmations is
        // compared after 3, 6 and 9 steps. A miss does not end the loop, so a model step that
        // fails in a later repetition still makes the cell diverge instead of passing it to the
        // next candidate.
        for (int i = 0; i < settings.confirmations; ++i) {
            if (!stepper.advance(values, period))
                return Divergence;
            if (StateDistance(values, reference, measure) < settings.epsilon)
                ++count;
        }
        // With 0 confirmations the loop does not run and 0 equals 0, so the first return alone
        // decides.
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
    // The model's own check goes first, so a model with too few parameters gets that reason and
    // not a complaint about an axis.
    if (std::optional<Refusal> refusal = validateParameterBasinsModel(s))
        return refusal;
    return validateImageSettings(
        s, {s.NumParameters, "parameters", settings.horizontalParameter, settings.verticalParameter,
            settings.periods.size(), "cycle periods", settings.epsilon,
            settings.transient < 0 || settings.confirmations < 0, "The numbers of iterations must not be negative.",
            settings.domain});
}

bool computeParameterBasinsImage(ModelState& s, const ParameterBasinsSettings& settings, CellImage& image,
                                 ProgressSink& progress, std::chrono::nanoseconds loopInterval)
{
    // Both swept parameters get their values back on every way out, a Stop or an error
    // included (the same one twice comes back to its value from before the sweep). A
    // worker's copy of the state sets its own, which go with it.
    SweptParameter horizontal(s, settings.horizontalParameter);
    // The two guards are destroyed in reverse order. When both axes name the same parameter, the
    // horizontal one therefore restores last, with the value from before the sweep.
    SweptParameter vertical(s, settings.verticalParameter);
    const DistanceMeasure measure{true, s.NumVariables, 1, 1};
    return sweepImage(s, image, progress, loopInterval, [&](ModelState& own) -> CellClassifier {
        // The classifier refers to own, so that state must outlive it. values belongs to the
        // classifier itself and is reused from cell to cell, which keeps classifiers from sharing
        // a buffer.
        return [&, values = TStateVector{}](int px, int py, CellStepper& stepper) mutable {
            own.ParameterValues[settings.horizontalParameter] = image.x(px);
            own.ParameterValues[settings.verticalParameter] = image.y(py);
            // Starting each cell from the initial values makes its class independent of the cells
            // computed before it.
            values = own.InitialValues;
            return classifyCell(settings, measure, values, stepper);
        };
    });
}
