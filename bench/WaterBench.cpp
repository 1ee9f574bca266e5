#include <benchmark/benchmark.h>

#include "water/Helmholtz.h"
#include "water/Prop.h"
#include "water/Saturation.h"
#include "water/StateFromTp.h"
#include "water/Water.h"

namespace {

using namespace brinovex;

// One full Helmholtz evaluation, temperature and density terms, of liquid water.
void HelmholtzEvaluation(benchmark::State& state) {
    HelmholtzState helmholtz;
    double T = 300.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        evalHelmholtz(T, 0.9966, helmholtz);
        benchmark::DoNotOptimize(helmholtz.p);
    }
}
BENCHMARK(HelmholtzEvaluation)->Unit(benchmark::kMicrosecond);

void StateFromTp(benchmark::State& state, double T, double p) {
    Prop* prop = newProp('T', 'p', 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        stateFromTp(T, p, 500.0, 1e-8, prop);
        benchmark::DoNotOptimize(prop->d);
    }
    deleteProp(prop);
}
BENCHMARK_CAPTURE(StateFromTp, liquid, 350.0, 1e6)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StateFromTp, vapour, 450.0, 1e5)->Unit(benchmark::kMicrosecond);

// Saturated liquid and vapour from a temperature (K) or a pressure (Pa).
void Saturation(benchmark::State& state, void (*saturation)(double, Prop*, Prop*), double at) {
    Prop* liq = newProp('T', 'p', 1);
    Prop* vap = newProp('T', 'p', 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(at);
        saturation(at, liq, vap);
        benchmark::DoNotOptimize(liq->p);
    }
    deleteProp(liq);
    deleteProp(vap);
}
BENCHMARK_CAPTURE(Saturation, atT, saturationAtT, 450.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Saturation, atP, saturationAtP, 1e6)->Unit(benchmark::kMicrosecond);

// An update at a state the model has not seen: the temperature alternates between two
// values 0.001 K apart, so every call recomputes.
void WaterUpdate(benchmark::State& state, double t, double p) {
    double tNow = t, pNow = p;
    Water water(&tNow, &pNow);
    bool shifted = false;
    for (auto _ : state) {
        tNow = shifted ? t + 0.001 : t;
        shifted = !shifted;
        water.Update();
        benchmark::DoNotOptimize(water.dvdp());
    }
}
BENCHMARK_CAPTURE(WaterUpdate, subcritical, 150.0, 100.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WaterUpdate, supercritical, 500.0, 500.0)->Unit(benchmark::kMicrosecond);

}  // namespace
