#include <benchmark/benchmark.h>

// A plain long double logistic loop: the limit for one model step.
static void BM_PlainLogisticLoop(benchmark::State& run)
{
    long double x = 0.25L;
    const long double a = 3.7L;
    for (auto _ : run) {
        x = a * x * (1 - x);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_PlainLogisticLoop);
