#include "table/Outputs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calculator/Composition.h"

namespace brinovex {

namespace {

constexpr double none = InclusionOutcome::none;

// The values a computed inclusion has; none where it was refused.
double ok(const RowResult& r, double value) {
    return r.outcome.ok ? value : none;
}
// A propagated standard deviation; none where none was stated or propagated.
double spread(const RowResult& r, double sd) {
    return r.spread.propagated ? sd : none;
}
// A count of Monte Carlo draws; none where nothing was drawn.
double draws(const RowResult& r, int count) {
    return r.monteCarlo.draws > 0 ? count : none;
}
int refusedDraws(const MonteCarlo::Result& mc) {
    int refused = 0;
    for (const MonteCarlo::Refusals& r : mc.refusals) refused += r.count;
    return refused;
}

// What the name of a column says after a pressure's unit: which statistic of it it holds.
constexpr const char* statistics[] = {"_sd", "_q2_5", "_median", "_q97_5"};

// A number of an H2O-NaCl-CaCl2 salinity; none where the row has none.
double ternary(const RowResult& r, double TernaryBrineSalinity::Answer::*field) {
    return r.outcome.ok && r.ternary ? (*r.ternary).*field : none;
}

using F = Outputs::Form;
using A = TernaryBrineSalinity::Answer;
using G = Outputs::Group;

const std::vector<Outputs::Output> outputs = {
    {"salinity_wt", F::value, G::result, "salinity", "wt.% NaCl", "bulk salinity, wt.% NaCl",
     [](const RowResult& r) { return ok(r, r.outcome.inclusion.wt); }, ""},
    {"x_nacl", F::value, G::result, "mole fraction NaCl", "", "bulk salinity, mole fraction NaCl",
     [](const RowResult& r) { return ok(r, r.outcome.inclusion.x); }, ""},
    {"molality_molkg", F::value, G::result, "molality", "mol/kg H2O",
     "bulk salinity as molality, mol NaCl per kg H2O",
     [](const RowResult& r) { return ok(r, Composition::molality(r.outcome.inclusion.wt)); }, ""},
    {"th_c", F::place, G::result, "homogenization temperature", "°C",
     "temperature of total homogenization, °C (for a bubble that vanishes before the halite "
     "dissolves: tm_halite)",
     [](const RowResult& r) { return ok(r, r.outcome.inclusion.t); }, ""},
    {"ph", F::pressure, G::result, "homogenization pressure", "bar",
     "pressure at total homogenization (the minimum trapping pressure)",
     [](const RowResult& r) { return ok(r, r.outcome.inclusion.p); }, ""},
    {"density_gcm3", F::value, G::result, "density", "g/cm3", "bulk density, g/cm3",
     [](const RowResult& r) { return ok(r, r.outcome.inclusion.rho * 0.001); }, ""},
    {"coexisting_wt", F::value, G::result, "coexisting {other} salinity", "wt.% NaCl",
     "LV: wt.% NaCl of the phase that would coexist at homogenization",
     [](const RowResult& r) { return ok(r, r.outcome.coexistingWt); }, ""},
    {"coexisting_density_gcm3", F::value, G::result, "coexisting {other} density", "g/cm3",
     "LV: density of that phase, g/cm3",
     [](const RowResult& r) { return ok(r, r.outcome.coexistingRho * 0.001); }, ""},
    {"liquid_volume_fraction", F::value, G::result, "liquid volume fraction", "",
     "LVH, bubble first: volume fraction of liquid when the bubble vanishes",
     [](const RowResult& r) { return ok(r, r.outcome.liquidFraction); }, ""},
    {"iterations", F::count, G::result, "iterations", "",
     "LVH, bubble first: the Newton steps taken",
     [](const RowResult& r) {
         return r.outcome.ok && r.outcome.iterations >= 0 ? r.outcome.iterations : none;
     },
     ""},
    {"salinity_wt_sd", F::spread, G::result, "", "wt.% NaCl",
     "one standard deviation of salinity_wt, propagated from those of the measurements",
     [](const RowResult& r) { return spread(r, r.spread.salinity); }, "salinity_wt"},
    {"density_gcm3_sd", F::spread, G::result, "", "g/cm3",
     "one standard deviation of density_gcm3, propagated likewise",
     [](const RowResult& r) { return spread(r, r.spread.density); }, "density_gcm3"},
    {"ph_sd", F::pressureSpread, G::result, "", "bar",
     "one standard deviation of the homogenization pressure, propagated likewise",
     [](const RowResult& r) { return spread(r, r.spread.pressure); }, "ph"},
    {"trap_p", F::pressure, G::trapping, "trapping pressure", "bar",
     "the pressure on the isochore at the trapping temperature trap_t",
     [](const RowResult& r) { return r.trappingPressure.value; }, ""},
    {"trap_p_sd", F::pressureSpread, G::trapping, "", "bar",
     "one standard deviation of the trapping pressure, from those of the measurements and "
     "of trap_t",
     [](const RowResult& r) { return r.spread.trappingPressure.sd; }, "trap_p"},
    {"trap_t_c", F::value, G::trapping, "trapping temperature", "°C",
     "the temperature on the isochore at the trapping pressure trap_p, °C",
     [](const RowResult& r) { return r.trappingTemperature.value; }, ""},
    {"trap_t_c_sd", F::spread, G::trapping, "", "°C",
     "one standard deviation of the trapping temperature, from those of the measurements and "
     "of trap_p",
     [](const RowResult& r) { return r.spread.trappingTemperature.sd; }, "trap_t_c"},
    {"nacl_wt", F::value, G::ternary, "NaCl", "wt.%",
     "H2O-NaCl-CaCl2: NaCl, wt.% of the brine (salinity_wt is the total, NaCl + CaCl2)",
     [](const RowResult& r) { return ternary(r, &A::wtNaCl); }, ""},
    {"cacl2_wt", F::value, G::ternary, "CaCl2", "wt.%", "H2O-NaCl-CaCl2: CaCl2, wt.% of the brine",
     [](const RowResult& r) { return ternary(r, &A::wtCaCl2); }, ""},
    {"nacl_ratio", F::value, G::ternary, "NaCl/(NaCl+CaCl2)", "",
     "H2O-NaCl-CaCl2: NaCl/(NaCl+CaCl2) by mass",
     [](const RowResult& r) { return ternary(r, &A::ratio); }, ""},
    {"nacl_ratio_min", F::value, G::ternary, "NaCl/(NaCl+CaCl2) at least", "",
     "H2O-NaCl-CaCl2 from tm_ice alone: the least NaCl/(NaCl+CaCl2) the ice field allows",
     [](const RowResult& r) { return ternary(r, &A::ratioLeast); }, ""},
    {"nacl_ratio_max", F::value, G::ternary, "NaCl/(NaCl+CaCl2) at most", "",
     "H2O-NaCl-CaCl2 from tm_ice alone: the greatest",
     [](const RowResult& r) { return ternary(r, &A::ratioMost); }, ""},
    {"salinity_wt_at_ratio_min", F::value, G::ternary, "total salinity at the least ratio",
     "wt.%", "H2O-NaCl-CaCl2 from tm_ice alone: the total salinity at nacl_ratio_min",
     [](const RowResult& r) { return ternary(r, &A::wtLeast); }, ""},
    {"salinity_wt_at_ratio_max", F::value, G::ternary, "total salinity at the greatest ratio",
     "wt.%", "H2O-NaCl-CaCl2 from tm_ice alone: the total salinity at nacl_ratio_max",
     [](const RowResult& r) { return ternary(r, &A::wtMost); }, ""},
    {"nacl_wt_sd", F::spread, G::ternary, "", "wt.%", "one standard deviation of nacl_wt",
     [](const RowResult& r) { return ternary(r, &A::sdNaCl); }, "nacl_wt"},
    {"cacl2_wt_sd", F::spread, G::ternary, "", "wt.%", "one standard deviation of cacl2_wt",
     [](const RowResult& r) { return ternary(r, &A::sdCaCl2); }, "cacl2_wt"},
    {"nacl_ratio_sd", F::spread, G::ternary, "", "", "one standard deviation of nacl_ratio",
     [](const RowResult& r) { return ternary(r, &A::sdRatio); }, "nacl_ratio"},
    {"mc_results", F::count, G::monteCarlo, "Monte Carlo draws with a result", "",
     "Monte Carlo: the draws with a result, of the --monte-carlo N drawn",
     [](const RowResult& r) { return draws(r, r.monteCarlo.withResults); }, ""},
    {"mc_refused", F::count, G::monteCarlo, "Monte Carlo draws refused", "",
     "Monte Carlo: the draws refused (the most frequent reason in warnings)",
     [](const RowResult& r) { return draws(r, refusedDraws(r.monteCarlo)); }, ""},
    {"mc_other_order", F::count, G::monteCarlo, "Monte Carlo draws in another order", "",
     "Monte Carlo: the draws left out, in which the phases disappear in another order than "
     "observed",
     [](const RowResult& r) { return draws(r, r.monteCarlo.otherOrder); }, ""},
    {"salinity_wt_q2_5", F::value, G::monteCarlo, "salinity, 2.5 % point", "wt.% NaCl",
     "Monte Carlo: the 2.5 % point of salinity_wt over the draws",
     [](const RowResult& r) { return r.monteCarlo.salinity.low; }, ""},
    {"salinity_wt_median", F::value, G::monteCarlo, "salinity, median", "wt.% NaCl",
     "Monte Carlo: the median of salinity_wt",
     [](const RowResult& r) { return r.monteCarlo.salinity.median; }, ""},
    {"salinity_wt_q97_5", F::value, G::monteCarlo, "salinity, 97.5 % point", "wt.% NaCl",
     "Monte Carlo: the 97.5 % point of salinity_wt",
     [](const RowResult& r) { return r.monteCarlo.salinity.high; }, ""},
    {"density_gcm3_q2_5", F::value, G::monteCarlo, "density, 2.5 % point", "g/cm3",
     "Monte Carlo: the 2.5 % point of density_gcm3",
     [](const RowResult& r) { return r.monteCarlo.density.low; }, ""},
    {"density_gcm3_median", F::value, G::monteCarlo, "density, median", "g/cm3",
     "Monte Carlo: the median of density_gcm3",
     [](const RowResult& r) { return r.monteCarlo.density.median; }, ""},
    {"density_gcm3_q97_5", F::value, G::monteCarlo, "density, 97.5 % point", "g/cm3",
     "Monte Carlo: the 97.5 % point of density_gcm3",
     [](const RowResult& r) { return r.monteCarlo.density.high; }, ""},
    {"ph_q2_5", F::pressure, G::monteCarlo, "homogenization pressure, 2.5 % point", "bar",
     "Monte Carlo: the 2.5 % point of the homogenization pressure",
     [](const RowResult& r) { return r.monteCarlo.pressure.low; }, ""},
    {"ph_median", F::pressure, G::monteCarlo, "homogenization pressure, median", "bar",
     "Monte Carlo: the median of the homogenization pressure",
     [](const RowResult& r) { return r.monteCarlo.pressure.median; }, ""},
    {"ph_q97_5", F::pressure, G::monteCarlo, "homogenization pressure, 97.5 % point", "bar",
     "Monte Carlo: the 97.5 % point of the homogenization pressure",
     [](const RowResult& r) { return r.monteCarlo.pressure.high; }, ""},
    {"trap_p_q2_5", F::pressure, G::monteCarloTrapping, "trapping pressure, 2.5 % point", "bar",
     "Monte Carlo: the 2.5 % point of the trapping pressure",
     [](const RowResult& r) { return r.monteCarlo.trappingPressure.low; }, ""},
    {"trap_p_median", F::pressure, G::monteCarloTrapping, "trapping pressure, median", "bar",
     "Monte Carlo: the median of the trapping pressure",
     [](const RowResult& r) { return r.monteCarlo.trappingPressure.median; }, ""},
    {"trap_p_q97_5", F::pressure, G::monteCarloTrapping, "trapping pressure, 97.5 % point", "bar",
     "Monte Carlo: the 97.5 % point of the trapping pressure",
     [](const RowResult& r) { return r.monteCarlo.trappingPressure.high; }, ""},
    {"trap_t_c_q2_5", F::value, G::monteCarloTrapping, "trapping temperature, 2.5 % point", "°C",
     "Monte Carlo: the 2.5 % point of the trapping temperature, °C",
     [](const RowResult& r) { return r.monteCarlo.trappingTemperature.low; }, ""},
    {"trap_t_c_median", F::value, G::monteCarloTrapping, "trapping temperature, median", "°C",
     "Monte Carlo: the median of the trapping temperature, °C",
     [](const RowResult& r) { return r.monteCarlo.trappingTemperature.median; }, ""},
    {"trap_t_c_q97_5", F::value, G::monteCarloTrapping, "trapping temperature, 97.5 % point", "°C",
     "Monte Carlo: the 97.5 % point of the trapping temperature, °C",
     [](const RowResult& r) { return r.monteCarlo.trappingTemperature.high; }, ""},
    {"vapour_vol_pct", F::value, G::phaseVolumes, "vapour at room temperature", "vol.%",
     "the vapour's share of the inclusion's volume at the room temperature, vol.%",
     [](const RowResult& r) { return r.phaseVolumes.vapour; }, ""},
    {"liquid_vol_pct", F::value, G::phaseVolumes, "liquid at room temperature", "vol.%",
     "the liquid's share of the volume at the room temperature, vol.%",
     [](const RowResult& r) { return r.phaseVolumes.liquid; }, ""},
    {"halite_vol_pct", F::value, G::phaseVolumes, "halite at room temperature", "vol.%",
     "halite's share of the volume at the room temperature, vol.% (0 without halite)",
     [](const RowResult& r) { return r.phaseVolumes.halite; }, ""},
    {"degree_of_fill", F::value, G::phaseVolumes, "degree of fill", "",
     "the degree of fill: the liquid's volume fraction at the room temperature, 0 to 1",
     [](const RowResult& r) { return r.phaseVolumes.degreeOfFill; }, ""},
};

}  // namespace

const std::vector<Outputs::Output>& Outputs::all() {
    return outputs;
}

const Outputs::Output& Outputs::named(std::string_view stem) {
    for (const Output& output : outputs) {
        if (stem == output.stem) return output;
    }
    throw std::out_of_range("no output " + std::string(stem));
}

const std::vector<const Outputs::Output*>& Outputs::summary() {
    static const std::vector<const Output*> brief = {&named("salinity_wt"), &named("density_gcm3"),
                                                     &named("th_c"), &named("ph")};
    return brief;
}

bool Outputs::inSummary(const Output& output) {
    const std::vector<const Output*>& brief = summary();
    return std::find(brief.begin(), brief.end(), &output) != brief.end();
}

const std::vector<const Outputs::Output*>& Outputs::shown() {
    static const std::vector<const Output*> order = [] {
        std::vector<const Output*> list = summary();
        for (const Output& output : outputs) {
            if (*output.sdOf == '\0' && !inSummary(output)) list.push_back(&output);
        }
        return list;
    }();
    return order;
}

const Outputs::Output* Outputs::spreadOf(const Output& output) {
    for (const Output& candidate : outputs) {
        if (std::string_view(candidate.sdOf) == output.stem) return &candidate;
    }
    return nullptr;
}

bool Outputs::isPressure(const Output& output) {
    return output.form == Form::pressure || output.form == Form::pressureSpread;
}

std::string Outputs::name(const Output& output, PressureUnit unit) {
    if (!isPressure(output)) return output.stem;
    // ph -> ph_bar, ph_sd -> ph_bar_sd, ph_median -> ph_bar_median: the unit before what says
    // which statistic of the pressure the column holds.
    const std::string_view stem = output.stem;
    for (const std::string_view statistic : statistics) {
        if (stem.ends_with(statistic)) {
            return std::string(stem.substr(0, stem.size() - statistic.size())) + "_" + unit.key() +
                   std::string(statistic);
        }
    }
    return std::string(stem) + "_" + unit.key();
}

bool Outputs::inTable(const Output& output, bool trapping, bool ternary, bool monteCarlo,
                      bool phaseVolumes) {
    switch (output.group) {
        case Group::result:
            return true;
        case Group::trapping:
            return trapping;
        case Group::ternary:
            return ternary;
        case Group::monteCarlo:
            return monteCarlo;
        case Group::monteCarloTrapping:
            return monteCarlo && trapping;
        case Group::phaseVolumes:
            return phaseVolumes;
    }
    return false;
}

std::string Outputs::unitShown(const Output& output, PressureUnit unit) {
    return isPressure(output) ? unit.symbol() : output.unit;
}

std::string Outputs::label(const Output& output, bool liquid) {
    std::string text = output.label;
    const std::string other = "{other}";
    const auto at = text.find(other);
    if (at != std::string::npos) text.replace(at, other.size(), liquid ? "vapour" : "liquid");
    return text;
}

std::string Outputs::label(const Output& output, const RowResult& row) {
    if (row.ternary && std::string_view(output.stem) == "salinity_wt") return "total salinity";
    return label(output, row.outcome.inclusion.liquid);
}

std::string Outputs::unitShown(const Output& output, PressureUnit unit, const RowResult& row) {
    const std::string_view stem = output.stem;
    if (row.ternary && (stem == "salinity_wt" || stem == "salinity_wt_sd")) {
        return "wt.% NaCl + CaCl2 (NaCl equiv.)";
    }
    return unitShown(output, unit);
}

double Outputs::number(const Output& output, const RowResult& result, PressureUnit unit) {
    const double value = output.value(result);
    return isPressure(output) ? unit.fromBar(value) : value;
}

std::string Outputs::field(const Output& output, const RowResult& result,
                           const TableFormat& format) {
    const double value = output.value(result);
    switch (output.form) {
        case Form::value: return format.number(value);
        case Form::place: return format.place(value);
        case Form::pressure: return format.pressure(value);
        case Form::spread: return format.spread(value);
        case Form::pressureSpread: return format.pressureSpread(value);
        case Form::count:
            return std::isnan(value) ? "" : std::to_string(static_cast<long long>(value));
    }
    return "";
}

}  // namespace brinovex
