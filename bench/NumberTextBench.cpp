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

}
