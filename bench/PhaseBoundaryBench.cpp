// The halite liquidus and the halite-saturated vapour as the pressure solver drives them: one
// temperature, a new pressure at every update, so that each update computes while the
// temperature-only members (critical and sublimation curves) stay cached.
#include <benchmark/benchmark.h>

#include "phaserelations/HaliteLiquidus.h"
#include "phaserelations/HaliteSaturatedVapor.h"

namespace brinovex {
namespace {

// Trial pressures of a bisection between 100 and 400 bar: every one differs from the last.
double trialPressure(long i) {
    return 100.0 + 300.0 * static_cast<double>(i % 997) / 997.0;
}

template <class Model>
void updateAtNewPressure(benchmark::State& state) {
    double T = 500;
    double P = trialPressure(0);
    Model model(&T, &P);
    model.Update();
    long i = 1;
    for (auto _ : state) {
        P = trialPressure(i++);
        model.Update();
        benchmark::DoNotOptimize(model.x);
    }
}

void HaliteLiquidusUpdate(benchmark::State& state) {
    updateAtNewPressure<HaliteLiquidus>(state);
}
void HaliteSaturatedVaporUpdate(benchmark::State& state) {
    updateAtNewPressure<HaliteSaturatedVapor>(state);
}

BENCHMARK(HaliteLiquidusUpdate);
BENCHMARK(HaliteSaturatedVaporUpdate);

}  // namespace
}  // namespace brinovex
