// The series statistics without a window: a sample of one variable after a transient,
// its eight summary numbers and its histogram counts.
#pragma once

#include <optional>
#include <vector>

#include "analysis/statistics/core/Histogram.h"
#include "platform/core/Refusal.h"

struct ModelState;

// What one run reads from the settings dialog.
struct SeriesStatsSettings {
    int variable = 1;      // the state slot sampled, 1-based
    int points = 100;      // n, the values wanted in the sample
    int transient = 100;   // the sample starts after transient + 1 model steps
};

// The summary of a sample of at least two values. All in 80-bit arithmetic.
struct SeriesStatistics {
    long double mean = 0;
    long double median = 0;
    long double maximum = 0;
    long double minimum = 0;
    long double stdDev = 0;     // s, with n - 1
    long double variance = 0;   // s * s
    // Undefined when every value is the same (s = 0): the third and fourth standardised
    // moments divide by s.
    std::optional<long double> skewness;   // S3 / (s^3 n)
    std::optional<long double> kurtosis;   // S4 / (s^4 n), without subtracting 3
};

// One run: the values actually taken, and what follows from them.
struct SeriesStatsRun {
    std::vector<long double> sample;   // ascending
    // A model step failed, or the variable was not a finite number, before the n values
    // were taken: the sample holds the values before that.
    bool failed = false;
    std::optional<SeriesStatistics> statistics;   // nothing for fewer than two values
    HistogramCounts counts{};                     // all zero for fewer than two values
};

// The first reason why these settings cannot be computed, or nothing: a slot outside the
// state vector, fewer than two points, a negative transient.
std::optional<Refusal> validateSeriesStats(const SeriesStatsSettings& settings);

// The settings dialog's correction of a chosen slot: below 1 becomes 1, beyond the
// variables and plot variables of the model the last of them.
int clampedStatVariable(int slot, const ModelState& s);
// The run's correction: a slot outside the variables and plot variables becomes 1.
int statVariableOrFirst(int slot, const ModelState& s);

// The statistics of a sample of at least two values, given in the order taken: the mean
// is summed in that order, then the sample is sorted ascending in place and the central
// sums run over the sorted values.
SeriesStatistics summariseSample(std::vector<long double>& sample);

// Runs the model from a copy of InitialValues: clears ComputationAborted, makes
// transient + 1 steps, then takes the variable n times, one step apart (no step follows
// the last value). A failed step, or a value that is not finite, ends the sampling; the
// run then holds the values taken before it. ModelStep may throw FloatingPointError from
// the noise addition, which ends the run.
SeriesStatsRun computeSeriesStats(ModelState& s, const SeriesStatsSettings& settings);
