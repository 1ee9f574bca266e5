// 1,000 two-phase inclusions homogenizing to the liquid (1 to 24 wt.% NaCl, 120 to 349 °C),
// each with its isochore (about 330,000 rows in all), computed and written as the results and
// isochore tables, on one and on two workers: held whole and written at the end, and
// streamed as the program streams them, formatted on the workers and written in input order.
// Wall time is the figure that matters; the CPU time is that of the whole process, all
// workers together.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "table/BatchRunner.h"
#include "table/CsvWriter.h"
#include "table/InclusionTable.h"
#include "table/IsochoreTable.h"
#include "table/ResultTable.h"

namespace {

brinovex::InclusionTable thousandInclusions() {
    std::string csv = "id,type,salinity,th,mode\n";
    for (int i = 0; i < 1000; ++i) {
        csv += "I" + std::to_string(i) + ",LV," + std::to_string(1 + (i * 7) % 24) + "," +
               std::to_string(120 + (i * 37) % 230) + ",L\n";
    }
    std::istringstream in(csv);
    brinovex::InclusionTable table;
    std::string problem;
    brinovex::InclusionTable::read(in, table, problem);
    return table;
}

void onOneAndTwoWorkers(benchmark::internal::Benchmark* b) {
    b->ArgName("threads")
        ->Arg(1)
        ->Arg(2)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
}

void BM_ThousandTwoPhaseInclusionsWithIsochores(benchmark::State& state) {
    const brinovex::InclusionTable table = thousandInclusions();
    const auto threads = static_cast<unsigned>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto results = brinovex::BatchRunner::run(table.rows, threads, true);
        const std::string text = brinovex::ResultTable::text(table, results) +
                                 brinovex::IsochoreTable::text(table, results);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ThousandTwoPhaseInclusionsWithIsochores)->Apply(onOneAndTwoWorkers);

void BM_ThousandInclusionsStreamed(benchmark::State& state) {
    const brinovex::InclusionTable table = thousandInclusions();
    const auto threads = static_cast<unsigned>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::size_t next = 0;
        std::string results;
        std::string isochores;
        brinovex::BatchRunner::stream(
            [&](brinovex::InclusionTable::Row& row) {
                if (next == table.rows.size()) return false;
                row = table.rows[next++];
                return true;
            },
            [](const brinovex::InclusionTable::Row& row, const brinovex::RowResult& result) {
                brinovex::BatchRunner::Texts texts(2);
                brinovex::CsvWriter::append(texts[0], brinovex::ResultTable::record(row, result));
                brinovex::IsochoreTable::appendRows(texts[1], row, result);
                return texts;
            },
            [&](const brinovex::InclusionTable::Row&, const brinovex::RowResult&,
                const brinovex::BatchRunner::Texts& texts) {
                // Kept, as a file would keep it, but in memory: the figure is the work's.
                results += texts[0];
                isochores += texts[1];
                return true;
            },
            threads, true);
        bytes = results.size() + isochores.size();
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ThousandInclusionsStreamed)->Apply(onOneAndTwoWorkers);

}  // namespace
