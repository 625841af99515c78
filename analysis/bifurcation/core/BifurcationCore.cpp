// The computation of the bifurcation diagram.
#include "analysis/bifurcation/core/BifurcationCore.h"

#include <string>

#include "analysis/common/core/ModelRun.h"
#include "platform/core/Errors.h"
#include "shell/core/ModelState.h"
#include "stepping/core/ModelOrbit.h"

// Checks the settings of a bifurcation sweep and runs it, writing the points to a sink. For each
// parameter value the orbit first makes its transient steps and then gives one point per step,
// while the sink is asked now and then to show what it has.
std::optional<Refusal> validateBifurcation(const BifurcationSettings& settings, const ModelState& s)
{
    if (std::optional<Refusal> refusal =
            validateParameterSweep(s, settings.parameter, settings.min, settings.max, settings.resolution))
        return refusal;
    if (settings.variable < 1 || settings.variable > s.NumVariables + s.NumAuxPlotVars)
        return Refusal{"Choose the variable to plot."};
    if (settings.points < 1 || settings.transient < 0)
        return Refusal{"Plot at least 1 point per column, after 0 or more points that are not plotted."};
    // Computed in 64 bits: 100000 intervals with 100000 points each make 10,000,100,000 points,
    // beyond a 32-bit integer.
    const std::int64_t total = (static_cast<std::int64_t>(settings.resolution) + 1) * settings.points;
    if (total > MaxSweepPoints)
        return Refusal{"The diagram holds " + std::to_string(total) + " points; at most "
                       + std::to_string(MaxSweepPoints) + " can be plotted."};
    return std::nullopt;
}

SweepAxis bifurcationAxis(const BifurcationSettings& settings)
{
    return settings.rightToLeft ? SweepAxis(settings.max, settings.min, settings.resolution)
                                : SweepAxis(settings.min, settings.max, settings.resolution);
}

SweepEnd computeBifurcation(ModelState& s, const BifurcationSettings& settings, SweepSink& sink,
                            ProgressSink& progress)
{
    // Checked again here so that a caller that did not validate gets an exception and no partial
    // sweep.
    if (const std::optional<Refusal> refusal = validateBifurcation(settings, s))
        throw CommandError(refusal->message);
    const SweepAxis axis = bifurcationAxis(settings);
    // With 205 intervals a stage is 20 columns, so the diagram is shown at columns 20, 40 up to
    // 200. Below 10 intervals the stage is 0 and only column 0 can match.
    const std::int32_t stage = axis.intervals() / 10;
    std::int32_t nextStage = 1;
    // Lives outside the column callback so that a column can go on from the end state of the one
    // before. The first column starts from InitialValues in either mode.
    TStateVector values = s.InitialValues;

    return runParameterSweep(s, settings.parameter, axis, progress, [&](std::int32_t column, long double value) {
        if (!settings.initializeOnPrevious)
            values = s.InitialValues;
        advanceModel(s, values, settings.transient);
        const double x = static_cast<double>(value);
        // A point after each step, also after a failed one (the state it kept).
        int j = 0;
        const int seen[] = {settings.variable};
        visitOrbit(s, values, settings.points, seen, [&](const TStateVector& state) {
            // The increment stands first so that every point is counted; the column is compared
            // only at its first point.
            if (++j == 1 && column == stage * nextStage) {
                ++nextStage;
                sink.showPointsSoFar();
            }
            sink.addPoint(x, static_cast<double>(state[settings.variable]));
            return true;
        });
    });
}
