#include "web/WebCalculator.h"

#include <cmath>

#include "api/Inclusion.h"
#include "api/PhaseCurves.h"
#include "batch/IsochoreTable.h"
#include "batch/ResultTable.h"
#include "batch/RowComputation.h"
#include "web/JsonText.h"

namespace brinovex {

std::string WebCalculator::inclusion(const std::string& id, const Measurement& m,
                                     double trappingTemperature) {
    InclusionTable table;
    table.rows.push_back({id, {}, m, ""});
    const std::vector<RowResult> results{RowComputation::compute(table.rows.front(), true)};
    const RowResult& result = results.front();

    std::string trapping = "null";
    if (result.outcome.ok && !std::isnan(trappingTemperature)) {
        Inclusion inclusion;
        inclusion.compute(m);
        const Inclusion::Trapping at = inclusion.pressureAt(trappingTemperature);
        trapping = "{\"refusal\":" + JsonText::string(at.refusal) +
                   ",\"pressure\":" + JsonText::number(at.value) + "}";
    }
    return "{\"header\":" + JsonText::strings(ResultTable::header({})) +
           ",\"record\":" + JsonText::strings(ResultTable::record(table.rows.front(), result)) +
           ",\"isochore\":" + JsonText::points(result.isochore) +
           ",\"isochoreCsv\":" + JsonText::string(IsochoreTable::text(table, results)) +
           ",\"trapping\":" + trapping + "}";
}

namespace {

struct CurvePoint {
    double t;  // °C
    double p;  // bar
};

}  // namespace

std::string WebCalculator::phaseCurves() {
    PhaseCurves curves;
    // From water's own critical point, where the curve starts, every 2 °C.
    std::vector<CurvePoint> critical;
    const PhaseCurves::CriticalPoint water = curves.criticalPointOf(0.0);
    if (water.refusal.empty()) critical.push_back({water.temperature, water.pressure});
    for (double t = 374.0; t <= PhaseCurves::highestCriticalTemperature; t += 2.0) {
        const PhaseCurves::CriticalPoint point = curves.criticalPointAt(t);
        if (point.refusal.empty()) critical.push_back({t, point.pressure});
    }
    std::vector<CurvePoint> threePhase;
    for (double t = 0.0; t <= 800.0; t += 2.0) {
        const PhaseCurves::Pressure point = curves.threePhasePressure(t);
        if (point.refusal.empty()) threePhase.push_back({t, point.pressure});
    }
    return "{\"critical\":" + JsonText::points(critical) +
           ",\"threePhase\":" + JsonText::points(threePhase) + "}";
}

}  // namespace brinovex
