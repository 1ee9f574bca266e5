// The work of bench/python/brinovex_bench.py without Python, for the overhead of the package:
// one million brine densities computed as the package computes an array (fresh models for
// every state, spread over the workers), and 10,000 inclusions through the batch tool's
// reading, computing and writing of its results table. The states and the table are the
// script's, built by the same formulas. On a shared machine the CPU time of the process (all
// workers together) is the steadier figure to compare.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "api/Brine.h"
#include "table/BatchRunner.h"
#include "table/InclusionTable.h"
#include "table/ResultTable.h"
#include "python/ParallelLoop.h"

namespace {

struct NoWorkspace {};

// Each run is minutes of work: once, on two workers as the script runs it.
void onceOnTwoWorkers(benchmark::internal::Benchmark* b) {
    b->ArgName("threads")
        ->Arg(2)
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
}

void BM_MillionBrineDensities(benchmark::State& state) {
    constexpr std::size_t n = 1'000'000;
    const auto threads = static_cast<unsigned>(state.range(0));
    std::vector<double> t(n), p(n), s(n), density(n);
    for (std::size_t i = 0; i < n; ++i) {
        t[i] = 20.0 + static_cast<double>(i * 37 % 580);
        p[i] = 100.0 + static_cast<double>(i * 53 % 1900);
        s[i] = static_cast<double>(i * 7 % 26);
    }
    for (auto _ : state) {
        brinovex::ParallelLoop::run<NoWorkspace>(n, threads, [&](NoWorkspace&, std::size_t i) {
            const auto brine = std::make_unique<brinovex::Brine>();
            density[i] = brine->at(t[i], p[i], s[i]).density;
        });
        benchmark::DoNotOptimize(density.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_MillionBrineDensities)->Apply(onceOnTwoWorkers);

// Two-phase inclusions to the liquid from ice melting and entered salinities, and every
// fifth one three-phase, in either order of halite and bubble.
std::string tenThousandInclusions() {
    std::string csv = "id,type,tm_ice,salinity,th,mode,tm_halite,th_sd\n";
    for (int i = 0; i < 10000; ++i) {
        const std::string id = "I" + std::to_string(i);
        if (i % 5 == 4) {
            csv += id + ",LVH,,," + std::to_string(150 + (i * 29) % 300) + ",," +
                   std::to_string(150 + (i * 13) % 250) + ",1\n";
        } else if (i % 2 == 0) {
            csv += id + ",LV,-" + std::to_string(1 + (i * 7) % 20) + ",," +
                   std::to_string(120 + (i * 37) % 230) + ",L,,0.5\n";
        } else {
            csv += id + ",LV,," + std::to_string(1 + (i * 7) % 24) + "," +
                   std::to_string(120 + (i * 37) % 230) + ",L,,\n";
        }
    }
    return csv;
}

void BM_TenThousandInclusionsTable(benchmark::State& state) {
    const std::string csv = tenThousandInclusions();
    const auto threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        std::istringstream in(csv);
        brinovex::InclusionTable table;
        std::string problem;
        brinovex::InclusionTable::read(in, table, problem);
        const auto rows = brinovex::BatchRunner::run(table.rows, threads, false);
        const std::string text = brinovex::ResultTable::text(table, rows);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_TenThousandInclusionsTable)->Apply(onceOnTwoWorkers);

}  // namespace
