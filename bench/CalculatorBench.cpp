// A whole two-phase inclusion, in-process: 10 wt.% typed in, homogenization into the
// liquid at 200 °C, saved with its isochore (about 300 rows) to a temporary file. Count
// instructions with callgrind, which with --benchmark_min_time=0 sees one run between the toggles:
//   valgrind --tool=callgrind --toggle-collect='brinovex::Dialogue::run*'
//   build/brinovex_bench --benchmark_filter=BM_TwoPhaseRunWithSave --benchmark_min_time=0
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "dialogue/Dialogue.h"

namespace {

void BM_TwoPhaseRunWithSave(benchmark::State& state) {
    const std::string file =
        (std::filesystem::temp_directory_path() / "brinovex_bench_result.txt").string();
    const std::string answers = "2 2 10 5 200 y " + file + "\n";
    for (auto _ : state) {
        std::istringstream in(answers);
        std::ostringstream out;
        brinovex::Dialogue dialogue(in, out);
        benchmark::DoNotOptimize(dialogue.run());
    }
    std::remove(file.c_str());
}
BENCHMARK(BM_TwoPhaseRunWithSave)->Unit(benchmark::kMillisecond);

}  // namespace
