#include "batch/RowComputation.h"

#include <memory>

#include "api/InclusionCalculation.h"
#include "api/RangeWarnings.h"
#include "calculator/InclusionModels.h"
#include "calculator/Isochore.h"

namespace brinovex {

RowResult RowComputation::compute(const InclusionTable::Row& row, bool withIsochore) {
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

}  // namespace brinovex
