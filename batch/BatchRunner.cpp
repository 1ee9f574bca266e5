#include "batch/BatchRunner.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "api/InclusionCalculation.h"
#include "api/RangeWarnings.h"
#include "calculator/InclusionModels.h"
#include "calculator/Isochore.h"

namespace brinovex {

RowResult BatchRunner::computeRow(const InclusionTable::Row& row, bool withIsochore) {
    RowResult result;
    if (!row.error.empty()) return result;
    const Measurement& m = row.measurement;
    // Large: on the heap. The isochore follows the result on the same models, as in the
    // calculator's save step.
    const auto models = std::make_unique<InclusionModels>();
    result.outcome = InclusionCalculation::compute(*models, m);
    std::string isochoreEnding;
    if (result.outcome.ok && withIsochore) {
        const Isochore::Ending ending =
            Isochore::trace(*models, result.outcome.inclusion, [&result](double t, double p) {
                result.isochore.push_back({t, p});
                return true;
            });
        isochoreEnding = Isochore::describe(ending);
    }
    if (result.outcome.ok) result.spread = Uncertainty::propagate(m);
    result.warnings = RangeWarnings::check(m, result.outcome);
    if (!isochoreEnding.empty()) {
        result.warnings += std::string(result.warnings.empty() ? "" : "; ") + isochoreEnding;
    }
    if (!result.spread.failedInput.empty()) {
        const std::string input = result.spread.failedInput;
        result.warnings += std::string(result.warnings.empty() ? "" : "; ") + input +
                           "_sd not propagated: no result at " + input + " ± " + input + "_sd";
    }
    return result;
}

std::vector<RowResult> BatchRunner::run(const std::vector<InclusionTable::Row>& rows,
                                        unsigned threads, bool withIsochores) {
    std::vector<RowResult> results(rows.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&]() {
        for (std::size_t i = next++; i < rows.size(); i = next++) {
            results[i] = computeRow(rows[i], withIsochores);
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
