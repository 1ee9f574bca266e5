// One row of a batch table, the standard inclusion (10 wt.% NaCl entered, homogenization into
// the liquid at 200 °C), computed on fresh models as the batch computes every row: without
// its isochore, and with it (about 300 rows). Count instructions with callgrind, which with
// --benchmark_min_time=0 sees the row computed once between the toggles:
//   valgrind --tool=callgrind --toggle-collect='brinovex::RowComputation::compute*'
//   build/batch/brinovex_batch_bench --benchmark_filter=BatchRow/withoutIsochore
//   --benchmark_min_time=0
#include <benchmark/benchmark.h>

#include <sstream>

#include "table/RowComputation.h"
#include "table/InclusionTable.h"

namespace {

brinovex::InclusionTable::Row standardRow() {
    std::istringstream in("id,type,salinity,th,mode\nA,LV,10,200,L\n");
    brinovex::InclusionTable table;
    std::string problem;
    brinovex::InclusionTable::read(in, table, problem);
    return table.rows.at(0);
}

void BatchRow(benchmark::State& state, bool withIsochore) {
    const brinovex::InclusionTable::Row row = standardRow();
    for (auto _ : state) {
        benchmark::DoNotOptimize(brinovex::RowComputation::compute(row, withIsochore));
    }
}
BENCHMARK_CAPTURE(BatchRow, withoutIsochore, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BatchRow, withIsochore, true)->Unit(benchmark::kMicrosecond);

}  // namespace
