// The computation of the delay plot.
#include "analysis/delay/core/DelayPlotCore.h"

#include <algorithm>
#include <string>
#include <vector>

#include "shell/core/ModelState.h"
#include "stepping/core/ModelOrbit.h"
#include "stepping/core/ModelStep.h"
#include "stepping/core/StepBatch.h"

namespace {

DelayCountsOrRefusal refused(std::string message) { return {std::nullopt, Refusal{std::move(message)}}; }

}

// With step size 0.5, a continuous run from time 1 to 30 with delay 1 gets transient 2, 58 points
// and a delay of 2 steps. A delay of 1.25 is 2.5 steps and also rounds to 2.
DelayCountsOrRefusal delayCounts(const DelayPlotSettings& settings, const ModelState& s)
{
    if (settings.variable < 1 || settings.variable > s.NumVariables + s.NumAuxPlotVars)
        return refused("Choose the variable to plot.");
    std::int64_t delay = 0;
    PointCountsOrRefusal points;
    if (settings.discrete) {
        delay = settings.delaySteps;
        points = discretePointCounts(settings.pointsPlotted, settings.pointsNotPlotted);
    } else {
        points = continuousPointCounts(settings.startTime, settings.endTime, s.RungeKuttaStepSize);
        // A continuous run with both a bad time window and a bad delay reports the time window. A
        // discrete run reports the delay first, because its point counts are tested only after the
        // delay.
        if (!points.counts)
            return {std::nullopt, points.refusal};
        if (settings.delayTime < 0)
            return refused("The delay time must not be negative.");
        const std::optional<std::int64_t> steps = roundedCount(settings.delayTime / s.RungeKuttaStepSize);
        if (!steps)
            return refused("The delay time must not exceed " + std::to_string(LargestCount) + " steps.");
        delay = *steps;
    }
    if (delay < 0)
        return refused("The delay must not be negative.");
    if (!points.counts)
        return {std::nullopt, points.refusal};
    DelayCounts counts;
    counts.DelaySteps = static_cast<std::int32_t>(delay);
    counts.DelayPoints = points.counts->points;
    counts.DelayTransient = points.counts->transient;
    return {counts, {}};
}

void computeDelayPlot(ModelState& s, int variable, const DelayCounts& counts, PointSink& sink)
{
    // Both orbits step on local copies, so InitialValues stays as it was for the next run. With no
    // transient and a delay of 2, the leading state starts at x2 and the lagging one at x0, and
    // the points are (x0, x2), (x1, x3) and so on.
    TStateVector leading = s.InitialValues;
    s.ComputationAborted = false;
    advanceModel(s, leading, counts.DelayTransient);
    TStateVector lagging = leading;
    advanceModel(s, leading, counts.DelaySteps);
    // The points go in parts of a batch's length. Each part runs the two orbits in a
    // batch each, or, when either batch cannot be had, round by round: a point, a step
    // of each orbit (a failed step of the leading one still lets the lagging one step).
    const int seen[] = {variable};
    // Kept between calls so that the buffers' memory is reused, with a separate pair for each
    // thread.
    thread_local std::vector<double> leadingValues, laggingValues;
    for (std::int32_t done = 0; done < counts.DelayPoints;) {
        const int batch = stepBatchLength(s, counts.DelayPoints - done, seen);
        // Without a batch the part is still limited to MaxBatchSteps, so the loop comes back and
        // asks for a batch again instead of stepping singly to the end.
        const int part = batch > 0 ? batch : std::min<std::int32_t>(counts.DelayPoints - done, MaxBatchSteps);
        // The batches work on copies. If the leading batch succeeds and the lagging one does not,
        // `leading` and `lagging` still stand together at the start of the part, and the single
        // steps below can begin from there.
        TStateVector lead = leading;
        TStateVector lag = lagging;
        if (!s.ComputationAborted && runStepBatch(s, lead, part, seen, leadingValues)
            && runStepBatch(s, lag, part, seen, laggingValues)) {
            // Batch value i is the state after i + 1 steps, so the part's first point comes from
            // the states before the batch. The batch's last value is left out because it is the
            // first point of the next part. A part of 3 draws the start, value 0 and value 1.
            sink.addPoint(static_cast<double>(lagging[variable]), static_cast<double>(leading[variable]));
            for (int i = 0; i + 1 < part; ++i)
                sink.addPoint(laggingValues[i], leadingValues[i]);
            leading = lead;
            lagging = lag;
            done += part;
            continue;
        }
        for (const std::int32_t end = done + part; done < end; ++done) {
            // A failure in the transient or the lead also ends here, before any point is added,
            // since a set flag skips the batches above.
            if (s.ComputationAborted)
                return;
            sink.addPoint(static_cast<double>(lagging[variable]), static_cast<double>(leading[variable]));
            ModelStep(s, leading);
            ModelStep(s, lagging);
        }
    }
}
