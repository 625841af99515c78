// The two file forms of reals against the exact decimal expansion that wrote them
// before, on the values of a Lorenz orbit (the data series' own) and on a time axis.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/NumberText.h"

namespace {

// 3000 values of the Lorenz system (Euler steps of 0.01 from (1, 1, 1)) and 1000 times.
const std::vector<long double>& orbitValues()
{
    static const std::vector<long double> values = [] {
        std::vector<long double> v;
        long double x = 1, y = 1, z = 1;
        for (int i = 0; i < 1000; ++i) {
            const long double dx = 10 * (y - x), dy = x * (28 - z) - y, dz = x * y - 8.0L / 3 * z;
            x += 0.01L * dx;
            y += 0.01L * dy;
            z += 0.01L * dz;
            v.insert(v.end(), {x, y, z, i * 0.01L});
        }
        return v;
    }();
    return values;
}

template <std::string (*format)(long double)>
void formatEach(benchmark::State& run)
{
    const std::vector<long double>& values = orbitValues();
    std::size_t length = 0;
    for (auto _ : run)
        for (const long double value : values)
            length += format(value).size();
    benchmark::DoNotOptimize(length);
    run.SetItemsProcessed(run.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_DefaultRealText(benchmark::State& run) { formatEach<formatDefaultReal>(run); }
BENCHMARK(BM_DefaultRealText);
void BM_DefaultRealTextExact(benchmark::State& run) { formatEach<exactDefaultReal>(run); }
BENCHMARK(BM_DefaultRealTextExact);
void BM_SeriesValueText(benchmark::State& run) { formatEach<formatSeriesValue>(run); }
BENCHMARK(BM_SeriesValueText);
void BM_SeriesValueTextExact(benchmark::State& run) { formatEach<exactSeriesValue>(run); }
BENCHMARK(BM_SeriesValueTextExact);

// The series form of the plot series' doubles (the same orbit and times) appended to one
// text, as a data file composes its lines: from the double's own bits, and the way it
// was written before, through the conversion to long double.
const std::vector<double>& orbitDoubles()
{
    static const std::vector<double> values(orbitValues().begin(), orbitValues().end());
    return values;
}

template <typename Real>
void appendEach(benchmark::State& run)
{
    const std::vector<double>& values = orbitDoubles();
    std::string text;
    for (auto _ : run) {
        text.clear();
        for (const double value : values)
            appendSeriesValue(text, static_cast<Real>(value));
        benchmark::DoNotOptimize(text.data());
    }
    run.SetItemsProcessed(run.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_SeriesDoubleText(benchmark::State& run) { appendEach<double>(run); }
BENCHMARK(BM_SeriesDoubleText);
void BM_SeriesDoubleTextViaLongDouble(benchmark::State& run) { appendEach<long double>(run); }
BENCHMARK(BM_SeriesDoubleTextViaLongDouble);

}
