#include <benchmark/benchmark.h>

#include "mixture/MixtureVolumetrics.h"

namespace {

// One Update at a new state in a given volume branch: the temperature alternates between two values
// 0.001 K apart, so that every call recomputes the volume and the enthalpy.
void MixtureVolumetricsUpdate(benchmark::State& state, double t, double p, double x) {
    double tNow = t, pNow = p, xNow = x;
    brinovex::MixtureVolumetrics mixture(&tNow, &pNow, &xNow);
    bool shifted = false;
    for (auto _ : state) {
        tNow = shifted ? t + 0.001 : t;
        shifted = !shifted;
        mixture.Update();
        benchmark::DoNotOptimize(mixture.v);
    }
}

BENCHMARK_CAPTURE(MixtureVolumetricsUpdate, correlation, 300.0, 500.0, 0.1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MixtureVolumetricsUpdate, logarithmic, 650.0, 100.0, 0.3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MixtureVolumetricsUpdate, cubic, 350.0, 10.0, 0.3)->Unit(benchmark::kMicrosecond);

}  // namespace
