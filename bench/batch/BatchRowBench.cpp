// Rows of a batch table, each the standard inclusion (10 wt.% NaCl entered, homogenization into
// the liquid at 200 °C), computed as the batch computes every row: without its isochore, and
// with it (about 300 rows), and with its isochore in quartz. A worker builds its models for its first row and keeps them, so a
// row's work is the difference between n + 1 rows and one, over n. Count instructions with
// callgrind, which with --benchmark_min_time=0 sees the rows computed once between the toggles
// (on the measurement's computation inside the row's: a pattern matching both would toggle
// collection off again on the inner entry):
//   valgrind --tool=callgrind --toggle-collect='brinovex::RowComputation::compute(brinovex::Measurement*'
//   build/batch/brinovex_batch_bench --benchmark_filter='BatchRows/withoutIsochore/11$'
//   --benchmark_min_time=0
#include <benchmark/benchmark.h>

#include <sstream>

#include "table/InclusionTable.h"
#include "table/RowComputation.h"

namespace {

brinovex::InclusionTable::Row standardRow() {
    std::istringstream in("id,type,salinity,th,mode\nA,LV,10,200,L\n");
    brinovex::InclusionTable table;
    std::string problem;
    brinovex::InclusionTable::read(in, table, problem);
    return table.rows.at(0);
}

void BatchRows(benchmark::State& state, bool withIsochore,
               brinovex::Measurement::Host host = brinovex::Measurement::Host::none) {
    brinovex::InclusionTable::Row row = standardRow();
    row.measurement.host = host;
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i) {
            benchmark::DoNotOptimize(brinovex::RowComputation::compute(row, withIsochore));
        }
    }
}
BENCHMARK_CAPTURE(BatchRows, withoutIsochore, false)
    ->Arg(1)
    ->Arg(11)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BatchRows, withIsochore, true)->Arg(1)->Arg(11)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BatchRows, withQuartzIsochore, true, brinovex::Measurement::Host::quartz)
    ->Arg(1)
    ->Arg(11)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
