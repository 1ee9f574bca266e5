#include "web/WebCalculator.h"

#include <cmath>
#include <string>
#include <vector>

#include "api/Inclusion.h"
#include "api/NumberFormat.h"
#include "api/PhaseCurves.h"
#include "table/IsochoreTable.h"
#include "table/ResultTable.h"
#include "table/RowComputation.h"
#include "web/JsonText.h"

namespace brinovex {

namespace {

// The measured inputs as a table row of the batch would repeat them (InclusionTable's
// inputColumns, then its trapping columns): the values the inclusion's type uses, the others
// empty, and a standard deviation of zero as a field left empty.
std::vector<std::string> inputsOf(const Measurement& m) {
    const bool twoPhase = m.type == Measurement::Type::twoPhase;
    const auto value = [](bool used, double v) { return used ? NumberFormat::exact(v) : ""; };
    const auto deviation = [](bool used, double sd) {
        return used && sd != 0.0 ? NumberFormat::exact(sd) : "";
    };
    std::vector<std::string> inputs = {
        twoPhase ? "LV" : "LVH",
        value(twoPhase && m.fromIceMelting, m.iceMelting),
        value(twoPhase && !m.fromIceMelting, m.salinity),
        value(true, m.homogenization),
        twoPhase ? (m.toVapour ? "V" : "L") : "",
        value(!twoPhase, m.haliteDissolution),
        deviation(twoPhase && m.fromIceMelting, m.iceMeltingSd),
        deviation(!twoPhase, m.haliteDissolutionSd),
        deviation(true, m.homogenizationSd),
    };
    inputs.resize(InclusionTable::inputCount + InclusionTable::trappingCount);
    return inputs;
}

}  // namespace

std::string WebCalculator::inclusion(const std::string& id, const Measurement& m,
                                     double trappingTemperature) {
    InclusionTable table;
    InclusionTable::Row row;
    row.id = id;
    row.measurement = m;
    row.inputs = inputsOf(m);
    table.rows.push_back(row);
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
