// What the line-plot computations share: the counts of points and steps that their
// settings give.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/core/Refusal.h"

// The largest number of points or steps that one part of a run takes.
constexpr std::int64_t LargestCount = std::numeric_limits<std::int32_t>::max();
// The most points that one run of a phase or delay plot draws.
constexpr std::int64_t MaxPlotPoints = 10000000;
// The most points that one series may hold while commands add to it without a fresh run
// (the phase plot's Next Iteration Set, Next Iteration(s) of the cobweb and of the
// iterating objects): repeated clicks must not take all of the machine's memory.
constexpr std::int64_t MaxSeriesPoints = 20000000;

// value rounded to the nearest integer, halves to the even one; nothing when that lies
// outside 0 .. LargestCount (or value is not finite).
std::optional<std::int64_t> roundedCount(long double value);

// Whether a settings dialog's OK takes a continuous model's time window: the end more
// than three steps after the start, and the start not negative. OK refuses any other
// window without a word.
bool timeWindowAccepted(long double start, long double end, long double stepSize);

// A run that would plot more than MaxPlotPoints points, with their number.
Refusal tooManyPointsRefusal(long double points);

// A command that would add up to `added` points to a series of `held` and take it beyond
// `limit` points: the refusal "The plot would hold more than <limit> points: <remedy>.";
// nothing when it stays within.
std::optional<Refusal> refuseSeriesGrowth(std::int64_t held, std::int64_t added, const std::string& remedy,
                                          std::int64_t limit = MaxSeriesPoints);

// Why a continuous model's time window cannot be computed at all: a step size that is
// not above 0, an end that does not lie after the start, a negative start.
std::optional<Refusal> refuseTimeWindow(long double start, long double end, long double stepSize);

// The points a run draws after the steps it does not draw.
struct PointCounts {
    std::int32_t points = 0;
    std::int32_t transient = 0;
};

// The counts, or why there are none.
struct PointCountsOrRefusal {
    std::optional<PointCounts> counts;
    Refusal refusal;
};

// The counts as a discrete model's settings give them: at least one point, at most
// MaxPlotPoints, and a transient that is not negative.
PointCountsOrRefusal discretePointCounts(std::int64_t points, std::int64_t transient);
// The counts of a continuous model's time window: Round((end - start) / h) points after
// Round(start / h) steps, halves to even; refused as refuseTimeWindow does, and when the
// window is shorter than one step, holds more than MaxPlotPoints points or starts more
// than LargestCount steps in.
PointCountsOrRefusal continuousPointCounts(long double start, long double end, long double stepSize);
