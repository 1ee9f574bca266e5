#include "batch/BatchRunner.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "batch/RowComputation.h"

namespace brinovex {

std::vector<RowResult> BatchRunner::run(const std::vector<InclusionTable::Row>& rows,
                                        unsigned threads, bool withIsochores) {
    std::vector<RowResult> results(rows.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&]() {
        for (std::size_t i = next++; i < rows.size(); i = next++) {
            results[i] = RowComputation::compute(rows[i], withIsochores);
        }
    };
    const std::size_t workers =
        std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(rows.size(), 1));
    std::vector<std::jthread> pool;
    for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(work);
    work();
    for (std::jthread& worker : pool) worker.join();
    return results;
}

}  // namespace brinovex
