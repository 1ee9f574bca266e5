#include "web/WebCalculator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "api/Inclusion.h"
#include "api/NumberFormat.h"
#include "api/PhaseCurves.h"
#include "api/SalinityCurves.h"
#include "calculator/NumberText.h"
#include "table/InclusionReader.h"
#include "table/IsochoreTable.h"
#include "table/Outputs.h"
#include "table/ResultTable.h"
#include "table/RowComputation.h"
#include "web/JsonText.h"

namespace brinovex {

namespace {

// The measured inputs as a table row of the batch would repeat them (InclusionTable's
// inputColumns, then its trapping and melting columns): the values the inclusion's type uses, the others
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
        value(twoPhase && !m.fromIceMelting && !m.fromHydrohalite, m.salinity),
        value(!m.fromVapour, m.homogenization),
        twoPhase && !m.fromVapour ? (m.toVapour ? "V" : "L") : "",
        value(!twoPhase, m.haliteDissolution),
        deviation(twoPhase && m.fromIceMelting, m.iceMeltingSd),
        deviation(!twoPhase, m.haliteDissolutionSd),
        deviation(true, m.homogenizationSd),
    };
    inputs.resize(InclusionTable::allInputCount);
    if (!std::isnan(m.trappingTemperature)) {
        inputs[InclusionTable::inputCount] = value(true, m.trappingTemperature);
    }
    if (m.system == Measurement::System::h2oNaClCaCl2) {
        const std::size_t ternary =
            InclusionTable::inputCount + InclusionTable::trappingCount + InclusionTable::meltingCount;
        inputs[ternary] = InclusionReader::systemName(m.system);
        inputs[ternary + 1] = value(!std::isnan(m.naCa), m.naCa);
    }
    if (m.host != Measurement::Host::none) {
        inputs[InclusionTable::allInputCount - InclusionTable::hostCount] =
            InclusionReader::hostName(m.host);
    }
    if (twoPhase && m.fromHydrohalite) {
        const std::size_t melting = InclusionTable::inputCount + InclusionTable::trappingCount;
        inputs[melting] = value(true, m.hydrohaliteMelting);
        inputs[melting + 1] = deviation(true, m.hydrohaliteMeltingSd);
    }
    if (m.fromVapour) {
        const std::size_t vapour = InclusionTable::allInputCount - InclusionTable::hostCount -
                                   InclusionTable::vapourCount;
        inputs[vapour] = value(true, m.vapourPercent);
        inputs[vapour + 1] = deviation(true, m.vapourPercentSd);
    }
    return inputs;
}

}  // namespace

namespace {

// The outputs the page shows, in its order, as JSON; with `row`, labelled and in units for
// that row (the total salinity of an H2O-NaCl-CaCl2 brine).
std::string outputList(PressureUnit unit, const RowResult* row) {
    // In the shell's order; the trapping pressure the page shows on its own line.
    std::string json = "[";
    for (const Outputs::Output* output : Outputs::shown()) {
        if (output->group == Outputs::Group::trapping ||
            output->group == Outputs::Group::hostTrapping) {
            continue;
        }
        const Outputs::Output* sd = Outputs::spreadOf(*output);
        const bool brief = Outputs::inSummary(*output);
        const std::string label = row ? Outputs::label(*output, *row) : output->label;
        const std::string shownUnit =
            row ? Outputs::unitShown(*output, unit, *row) : Outputs::unitShown(*output, unit);
        json += std::string(json.size() > 1 ? "," : "") +
                "{\"name\":" + JsonText::string(Outputs::name(*output, unit)) +
                ",\"label\":" + JsonText::string(label) +
                ",\"unit\":" + JsonText::string(shownUnit) +
                ",\"sd\":" + (sd ? JsonText::string(Outputs::name(*sd, unit)) : "null") +
                ",\"count\":" + (output->form == Outputs::Form::count ? "true" : "false") +
                ",\"brief\":" + (brief ? "true" : "false") + "}";
    }
    return json + "]";
}

}  // namespace

std::string WebCalculator::inclusion(const std::string& id, Measurement m,
                                     double trappingTemperature, PressureUnit unit,
                                     bool phaseVolumes) {
    TableFormat format;
    format.pressureUnit = unit;
    InclusionTable table;
    // With a trapping temperature, the row of a table with a trap_t column.
    table.withTrapping = !std::isnan(trappingTemperature);
    // A hydrohalite melting among the inputs, as the batch repeats it from such a table.
    table.withMelting = m.type == Measurement::Type::twoPhase && m.fromHydrohalite;
    // The system and a Na/Ca ratio among them for an H2O-NaCl-CaCl2 brine.
    table.withTernary = m.system == Measurement::System::h2oNaClCaCl2;
    // The host among them, and the host's corrections among the results, in a host.
    table.withHost = m.host != Measurement::Host::none;
    m.trappingTemperature = trappingTemperature;
    InclusionTable::Row row;
    row.id = id;
    row.measurement = m;
    row.inputs = inputsOf(m);
    row.pressureUnit = unit;
    row.phaseVolumes = phaseVolumes;
    // Without a Th, the vapour's percentage among the inputs, as from a vapour_vol_pct column.
    table.withVapour = m.fromVapour;
    table.rows.push_back(row);
    const std::vector<RowResult> results{RowComputation::compute(table.rows.front(), true)};
    const RowResult& result = results.front();

    std::string trapping = "null";
    if (result.outcome.ok && table.withTrapping) {
        const Inclusion::Trapping& at = result.trappingPressure;
        trapping = "{\"refusal\":" + JsonText::string(at.refusal) +
                   ",\"pressure\":" + JsonText::number(at.value) +
                   ",\"correction\":" + JsonText::number(result.trappingPressureCorrection) + "}";
    }
    // In a host, each isochore row's correction (bar): its pressure less the uncorrected
    // isochore's.
    std::string corrections = "null";
    if (table.withHost) {
        corrections = "[";
        for (const RowResult::IsochorePoint& point : result.isochore) {
            corrections += (corrections.size() > 1 ? "," : "") + JsonText::number(point.correction);
        }
        corrections += "]";
    }
    return "{\"header\":" +
           JsonText::strings(
               ResultTable::header({}, table.withTrapping, table.withMelting, unit,
                                   table.withTernary, false, table.withVapour, phaseVolumes,
                                   table.withHost)) +
           ",\"record\":" +
           JsonText::strings(ResultTable::record(table.rows.front(), result, format,
                                                 table.withTrapping, table.withMelting,
                                                 table.withTernary, false, table.withVapour,
                                                 phaseVolumes, table.withHost)) +
           ",\"isochore\":" + JsonText::points(result.isochore) +
           ",\"isochoreCsv\":" + JsonText::string(IsochoreTable::text(table, results, format)) +
           ",\"trapping\":" + trapping + ",\"shown\":" + outputList(unit, &result) +
           ",\"corrections\":" + corrections + "}";
}

std::string WebCalculator::outputs(PressureUnit unit) {
    return outputList(unit, nullptr);
}

std::string WebCalculator::number(const std::string& text) {
    if (text.find_first_not_of(" \t") == std::string::npos) return "{\"value\":null}";
    std::string decimal = text;
    std::replace(decimal.begin(), decimal.end(), ',', '.');
    const auto value = NumberText::parse(decimal);
    if (!value) {
        return "{\"problem\":" +
               JsonText::string("\"" + NumberText::quoted(text) + "\" is not a number") + "}";
    }
    return "{\"value\":" + JsonText::number(*value) + "}";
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
    // The orientation curves of the homogenization temperature-salinity diagram, °C and wt.%.
    const auto salinities = [](const std::vector<SalinityCurves::Point>& curve) {
        std::vector<CurvePoint> points;
        for (const SalinityCurves::Point& p : curve) points.push_back({p.temperature, p.salinity});
        return JsonText::points(points);
    };
    return "{\"critical\":" + JsonText::points(critical) +
           ",\"threePhase\":" + JsonText::points(threePhase) +
           ",\"haliteSaturation\":" + salinities(SalinityCurves::haliteSaturation(2.0)) +
           ",\"criticalSalinity\":" + salinities(SalinityCurves::critical(2.0)) + "}";
}

}  // namespace brinovex
