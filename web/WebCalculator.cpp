#include "web/WebCalculator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "api/Inclusion.h"
#include "api/NumberFormat.h"
#include "api/PhaseCurves.h"
#include "api/SalinityCurves.h"
#include "calculator/NumberText.h"
#include "table/CellRange.h"
#include "table/InclusionReader.h"
#include "table/IsochoreTable.h"
#include "table/Outputs.h"
#include "table/ResultTable.h"
#include "table/RowComputation.h"
#include "web/JsonText.h"

namespace brinovex {

namespace {

using Range = WebCalculator::Range;

// The measured inputs as a table row of the batch would repeat them (InclusionTable's
// inputColumns, then its trapping and melting columns): the values the inclusion's type uses, the others
// empty, and a standard deviation of zero as a field left empty.
std::vector<std::string> inputsOf(const Measurement& m, const WebCalculator::Ranges& ranges) {
    const bool twoPhase = m.type == Measurement::Type::twoPhase;
    const auto value = [](bool used, double v) { return used ? NumberFormat::exact(v) : ""; };
    // A range as a table's cell gives it, low..high; its deviation is the range's own.
    const auto ranged = [&value](bool used, double v, const WebCalculator::Range& range) {
        if (!used || !range.given()) return value(used, v);
        return NumberFormat::exact(range.low) + ".." + NumberFormat::exact(range.high);
    };
    const auto deviation = [](bool used, double sd) {
        return used && sd != 0.0 ? NumberFormat::exact(sd) : "";
    };
    const auto notRanged = [](const WebCalculator::Range& range) { return !range.given(); };
    const bool iceGives = twoPhase && m.fromIceMelting &&
                          !(m.fromHydrohalite && m.system == Measurement::System::h2oNaCl);
    std::vector<std::string> inputs = {
        twoPhase ? "LV" : "LVH",
        ranged(twoPhase && m.fromIceMelting, m.iceMelting, iceGives ? ranges.melting : Range{}),
        ranged(twoPhase && !m.fromIceMelting && !m.fromHydrohalite, m.salinity, ranges.salinity),
        ranged(!m.fromVapour, m.homogenization, ranges.homogenization),
        twoPhase && !m.fromVapour ? (m.toVapour ? "V" : "L") : "",
        ranged(!twoPhase, m.haliteDissolution, ranges.haliteDissolution),
        deviation(twoPhase && m.fromIceMelting && !(iceGives && ranges.melting.given()),
                  m.iceMeltingSd),
        deviation(!twoPhase && notRanged(ranges.haliteDissolution), m.haliteDissolutionSd),
        deviation(notRanged(ranges.homogenization), m.homogenizationSd),
    };
    inputs.resize(InclusionTable::allInputCount);
    if (!std::isnan(m.trappingTemperature)) {
        inputs[InclusionTable::inputCount] =
            ranged(true, m.trappingTemperature, ranges.trappingTemperature);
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
        const Range& range = iceGives ? Range{} : ranges.melting;
        inputs[melting] = ranged(true, m.hydrohaliteMelting, range);
        inputs[melting + 1] = deviation(!range.given(), m.hydrohaliteMeltingSd);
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

// The columns of an output's Monte Carlo points, [2.5 %, median, 97.5 %], as a run with
// --monte-carlo names them; null for an output without.
std::string intervalOf(const Outputs::Output& output, PressureUnit unit) {
    std::vector<std::string> names;
    for (const char* point : {"_q2_5", "_median", "_q97_5"}) {
        const std::string stem = std::string(output.stem) + point;
        for (const Outputs::Output& candidate : Outputs::all()) {
            if (candidate.stem == stem) names.push_back(Outputs::name(candidate, unit));
        }
    }
    return names.size() == 3 ? JsonText::strings(names) : "null";
}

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
        // A Monte Carlo point is shown beside its value, not as a value of its own.
        if (output->group == Outputs::Group::monteCarlo ||
            output->group == Outputs::Group::monteCarloTrapping) {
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
                ",\"brief\":" + (brief ? "true" : "false") +
                ",\"interval\":" + intervalOf(*output, unit) + "}";
    }
    return json + "]";
}

}  // namespace

namespace {

// What the page says of a Monte Carlo run besides the record's numbers: the draws, why none
// were drawn, the refused ones with the most frequent reason, those in another order, and the
// outputs (as the record names them) whose 95 % interval and first-order ± disagree.
std::string monteCarloOf(const MonteCarlo::Result& mc, std::uint64_t seed, PressureUnit unit) {
    int refused = 0;
    for (const MonteCarlo::Refusals& r : mc.refusals) refused += r.count;
    const struct {
        const MonteCarlo::Interval& interval;
        const char* stem;
    } answers[] = {
        {mc.salinity, "salinity_wt"},    {mc.density, "density_gcm3"},         {mc.pressure, "ph"},
        {mc.trappingPressure, "trap_p"}, {mc.trappingTemperature, "trap_t_c"},
    };
    std::vector<std::string> differs;
    for (const auto& a : answers) {
        if (a.interval.differs) differs.push_back(Outputs::name(Outputs::named(a.stem), unit));
    }
    return "{\"draws\":" + std::to_string(mc.draws) + ",\"seed\":" + std::to_string(seed) +
           ",\"notDrawn\":" + JsonText::string(mc.notDrawn) +
           ",\"results\":" + std::to_string(mc.withResults) +
           ",\"refused\":" + std::to_string(refused) +
           ",\"refusal\":" + JsonText::string(mc.refusals.empty() ? "" : mc.refusals.front().example) +
           ",\"otherOrder\":" + std::to_string(mc.otherOrder) +
           ",\"trappingRefused\":" + std::to_string(mc.trappingRefused) +
           ",\"differs\":" + JsonText::strings(differs) + "}";
}

}  // namespace

std::string WebCalculator::inclusion(const std::string& id, Measurement m,
                                     double trappingTemperature, PressureUnit unit,
                                     bool phaseVolumes, int monteCarloDraws, std::uint64_t seed,
                                     const Ranges& ranges) {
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
    row.inputs = inputsOf(m, ranges);
    row.pressureUnit = unit;
    row.monteCarloDraws = monteCarloDraws;
    row.monteCarloSeed = seed;
    const bool monteCarlo = monteCarloDraws > 0;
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
                                   table.withTernary, monteCarlo, table.withVapour, phaseVolumes,
                                   table.withHost)) +
           ",\"record\":" +
           JsonText::strings(ResultTable::record(table.rows.front(), result, format,
                                                 table.withTrapping, table.withMelting,
                                                 table.withTernary, monteCarlo, table.withVapour,
                                                 phaseVolumes, table.withHost)) +
           ",\"isochore\":" + JsonText::points(result.isochore) +
           ",\"isochoreCsv\":" + JsonText::string(IsochoreTable::text(table, results, format)) +
           ",\"trapping\":" + trapping + ",\"shown\":" + outputList(unit, &result) +
           ",\"corrections\":" + corrections + ",\"monteCarlo\":" +
           (monteCarlo && result.outcome.ok ? monteCarloOf(result.monteCarlo, seed, unit) : "null") +
           "}";
}

std::string WebCalculator::outputs(PressureUnit unit) {
    return outputList(unit, nullptr);
}

namespace {

// A number typed into the form: a decimal comma read as the decimal point.
std::optional<double> typedNumber(const std::string& text) {
    std::string decimal = text;
    std::replace(decimal.begin(), decimal.end(), ',', '.');
    return NumberText::parse(decimal);
}

std::string problem(const std::string& text, const std::string& why) {
    return "{\"problem\":" + JsonText::string("\"" + NumberText::quoted(text) + "\" " + why) + "}";
}

}  // namespace

std::string WebCalculator::number(const std::string& text) {
    if (text.find_first_not_of(" \t") == std::string::npos) return "{\"value\":null}";
    // A range: both ends numbers, low first; equal ends are the value.
    if (const auto ends = CellRange::split(text)) {
        const auto low = typedNumber(ends->low), high = typedNumber(ends->high);
        if (!low || !high) return problem(text, "is not a range of two numbers, low..high");
        if (*low > *high) {
            return problem(text, "is a range whose low end " + NumberText::quoted(ends->low) +
                                     " lies above its high end " + NumberText::quoted(ends->high) +
                                     ": write it low..high");
        }
        if (*low == *high) return "{\"value\":" + JsonText::number(*low) + "}";
        return "{\"value\":" + JsonText::number(*low) + ",\"high\":" + JsonText::number(*high) +
               "}";
    }
    const auto value = typedNumber(text);
    if (!value) return problem(text, "is not a number");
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
