// The computation of the series statistics.
#include "analysis/statistics/core/SeriesStatsCore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "shell/core/ModelState.h"
#include "stepping/core/ModelOrbit.h"

namespace {

// Samples one variable of the running model and reduces the sample to summary numbers and
// histogram counts. computeSeriesStats steps a copy of the initial state past the transient and
// collects the values; summariseSample then sorts them in place, and histogramCounts relies on
// that order, so the two calls cannot be swapped. Failed steps are noticed through the shared flag
// s.ComputationAborted.
int slotCount(const ModelState& s) { return s.NumVariables + s.NumAuxPlotVars; }

}

std::optional<Refusal> validateSeriesStats(const SeriesStatsSettings& settings)
{
    if (settings.variable < 1 || settings.variable > MaxSlots)
        return Refusal{"Choose the variable to analyse."};
    if (settings.points < 2)
        return Refusal{"The statistics need at least 2 points."};
    if (settings.transient < 0)
        return Refusal{"The transient must not be negative."};
    return std::nullopt;
}

// The inner max keeps the upper bound at 1 or more, as std::clamp needs bounds in order. With 5
// slots, slot 9 becomes 5 here but 1 in statVariableOrFirst.
int clampedStatVariable(int slot, const ModelState& s) { return std::clamp(slot, 1, std::max(slotCount(s), 1)); }

int statVariableOrFirst(int slot, const ModelState& s) { return slot < 1 || slot > slotCount(s) ? 1 : slot; }

SeriesStatistics summariseSample(std::vector<long double>& sample)
{
    const std::size_t n = sample.size();
    const long double count = static_cast<long double>(n);
    long double sum = 0;
    for (long double value : sample)
        sum += value;
    std::sort(sample.begin(), sample.end());

    SeriesStatistics result;
    result.minimum = sample.front();
    result.maximum = sample.back();
    // Five values take index 2; four take the mean of indices 1 and 2.
    result.median = n % 2 == 1 ? sample[n / 2] : (sample[n / 2 - 1] + sample[n / 2]) / 2;
    // Returning here also keeps s = 0 away from the logarithms and divisions below; skewness and
    // kurtosis stay without a value.
    if (result.minimum == result.maximum) {
        // Summing n equal values may round; the mean of equal values is that value.
        result.mean = result.minimum;
        return result;
    }
    const long double mean = sum / count;
    long double s2 = 0;
    long double s3 = 0;
    long double s4 = 0;
    for (long double value : sample) {
        const long double d = value - mean;
        s2 += d * d;
        s3 += d * d * d;
        s4 += d * d * d * d;
    }
    const long double s = std::sqrt(s2 / (count - 1));
    result.mean = mean;
    result.stdDev = s;
    result.variance = s * s;
    // exp(3 * log(s)) is s cubed. For the sample 1, 2, 3 the sums are s2 = 2, s3 = 0 and s4 = 2,
    // so s = 1, the skewness is 0 and the kurtosis 2/3.
    result.skewness = s3 / (std::exp(3 * std::log(s)) * count);
    result.kurtosis = s4 / (std::exp(4 * std::log(s)) * count);
    return result;
}

SeriesStatsRun computeSeriesStats(ModelState& s, const SeriesStatsSettings& settings)
{
    SeriesStatsRun run;
    TStateVector x = s.InitialValues;
    // A flag left set by an earlier run would make take refuse the very first value.
    s.ComputationAborted = false;
    // The cast comes before the addition, so the largest int as transient does not overflow.
    advanceModel(s, x, static_cast<std::int64_t>(settings.transient) + 1);
    run.sample.reserve(static_cast<std::size_t>(settings.points));
    // A value, then a step before each further one; a failed step or a value that is
    // not finite ends the sample.
    const auto take = [&](const TStateVector& state) {
        const long double y = state[settings.variable];
        // Tested before the value is stored, so a state left by a failed step never enters the
        // sample.
        if (s.ComputationAborted || !std::isfinite(y)) {
            run.failed = true;
            return false;
        }
        run.sample.push_back(y);
        return true;
    };
    const int seen[] = {settings.variable};
    // The state after the transient supplies the first value, so 100 points need only 99 further
    // steps.
    if (settings.points >= 1 && take(x))
        visitOrbit(s, x, settings.points - 1, seen, take);
    // One value would make the divisor count - 1 zero, and an empty sample has no front() to read.
    if (run.sample.size() < 2) {
        std::sort(run.sample.begin(), run.sample.end());
        return run;
    }
    run.statistics = summariseSample(run.sample);
    run.counts = histogramCounts(run.sample);
    return run;
}
