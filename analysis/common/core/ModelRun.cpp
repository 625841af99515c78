// The counts of points and steps of a run.
#include "analysis/common/core/ModelRun.h"

#include <cmath>
#include <string>

#include "platform/core/NumberText.h"
#include "stepping/core/ModelStep.h"

namespace {

// Turns the settings of a run into 32-bit counts of points and steps, or into a refusal that
// carries the message to show. The checks work on 64-bit or extended values and narrow them only
// at the end. A continuous window passes through refuseTimeWindow first and then through
// roundedCount, whose empty result continuousPointCounts translates into a message.
PointCountsOrRefusal refused(std::string message) { return {std::nullopt, Refusal{std::move(message)}}; }

PointCountsOrRefusal tooManyPoints(long double points) { return {std::nullopt, tooManyPointsRefusal(points)}; }

}

Refusal tooManyPointsRefusal(long double points)
{
    return Refusal{"The time window holds " + formatGeneral(points, 15) + " points; at most "
                   + std::to_string(MaxPlotPoints) + " can be plotted."};
}

std::optional<Refusal> refuseSeriesGrowth(std::int64_t held, std::int64_t added, const std::string& remedy,
                                          std::int64_t limit)
{
    // Reaching the limit exactly is accepted: 19999990 held plus 10 passes at a limit of 20000000,
    // plus 11 does not.
    if (held + added <= limit)
        return std::nullopt;
    return Refusal{"The plot would hold more than " + std::to_string(limit) + " points: " + remedy + "."};
}

std::optional<std::int64_t> roundedCount(long double value)
{
    // Tested before the conversion, since casting a value that the integer cannot hold is
    // undefined. -0.5 is let through because it rounds to zero.
    if (!std::isfinite(value) || value < -0.5L || value > static_cast<long double>(LargestCount))
        return std::nullopt;
    const long double rounded = std::nearbyint(value);
    if (rounded < 0 || rounded > static_cast<long double>(LargestCount))
        return std::nullopt;
    return static_cast<std::int64_t>(rounded);
}

bool timeWindowAccepted(long double start, long double end, long double stepSize)
{
    // Strict: with a step of 0.5, a window of 1.5 is rejected and one of 2 is taken. A NaN fails
    // the comparison too.
    return end - start > 3 * stepSize && start >= 0;
}

std::optional<Refusal> refuseTimeWindow(long double start, long double end, long double stepSize)
{
    // The step size comes first because continuousPointCounts divides by it afterwards.
    if (std::optional<Refusal> refusal = refuseStepSize(stepSize))
        return refusal;
    // Written as a negation so that a NaN at either end is refused as well.
    if (!(end > start))
        return Refusal{"The end time must lie after the start time."};
    if (start < 0)
        return Refusal{"The start time must not be negative."};
    return std::nullopt;
}

PointCountsOrRefusal discretePointCounts(std::int64_t points, std::int64_t transient)
{
    if (points < 1 || transient < 0)
        return refused("The points plotted must be at least 1 and the points not plotted at least 0.");
    if (points > MaxPlotPoints)
        return tooManyPoints(static_cast<long double>(points));
    if (transient > LargestCount)
        return refused("The points not plotted must not exceed " + std::to_string(LargestCount) + ".");
    return {PointCounts{static_cast<std::int32_t>(points), static_cast<std::int32_t>(transient)}, {}};
}

PointCountsOrRefusal continuousPointCounts(long double start, long double end, long double stepSize)
{
    if (std::optional<Refusal> refusal = refuseTimeWindow(start, end, stepSize))
        return {std::nullopt, *refusal};
    const long double intervals = (end - start) / stepSize;
    const std::optional<std::int64_t> points = roundedCount(intervals);
    // A window of 0.4 steps rounds to 0 and is refused here, while one of 0.6 steps counts as one
    // point.
    if (points && *points < 1)
        return refused("The time window is shorter than one step.");
    // The quotient is positive here, so a missing count means that it was too large. The message
    // therefore takes its number from the quotient.
    if (!points || *points > MaxPlotPoints)
        return tooManyPoints(std::nearbyint(intervals));
    // From 10 to 30 with a step of 0.01, this gives 1000 undrawn steps before 2000 points.
    const std::optional<std::int64_t> transient = roundedCount(start / stepSize);
    if (!transient)
        return refused("The start time lies more than " + std::to_string(LargestCount) + " steps after 0.");
    return {PointCounts{static_cast<std::int32_t>(*points), static_cast<std::int32_t>(*transient)}, {}};
}
