#include "table/RowComputation.h"

#include <cmath>
#include <memory>

#include "api/Inclusion.h"
#include "api/NumberFormat.h"
#include "api/RangeWarnings.h"
#include "api/Refusal.h"
#include "api/TernaryBrineSalinity.h"
#include "table/Outputs.h"

namespace brinovex {

namespace {

void addWarning(std::string& warnings, const std::string& warning) {
    warnings += std::string(warnings.empty() ? "" : "; ") + warning;
}

// What a Monte Carlo run says beyond its numbers: why nothing was drawn, the draws refused
// (with the most frequent reason), those in another order than observed, those without a
// trapping condition, and each answer whose 95 % interval and first-order ± disagree.
void addMonteCarloWarnings(std::string& warnings, const MonteCarlo::Result& mc, PressureUnit unit) {
    const std::string prefix = "monte carlo: ";
    if (!mc.notDrawn.empty()) {
        addWarning(warnings, prefix + "nothing drawn, " + mc.notDrawn);
        return;
    }
    const std::string of = " of " + std::to_string(mc.draws) + " draws ";
    int refused = 0;
    for (const MonteCarlo::Refusals& r : mc.refusals) refused += r.count;
    if (refused > 0) {
        const MonteCarlo::Refusals& most = mc.refusals.front();
        addWarning(warnings, prefix + std::to_string(refused) + of + "refused (" +
                                 std::to_string(most.count) + " of them: " + most.example + ")");
    }
    if (mc.otherOrder > 0) {
        addWarning(warnings, prefix + std::to_string(mc.otherOrder) + of +
                                 "with the phases disappearing in another order than observed, "
                                 "left out");
    }
    if (mc.trappingRefused > 0) {
        addWarning(warnings, prefix + std::to_string(mc.trappingRefused) + of +
                                 "without a trapping condition (the first: " + mc.trappingRefusal +
                                 ")");
    }
    const struct {
        const MonteCarlo::Interval& interval;
        const char* stem;
    } answers[] = {
        {mc.salinity, "salinity_wt"},    {mc.density, "density_gcm3"},         {mc.pressure, "ph"},
        {mc.trappingPressure, "trap_p"}, {mc.trappingTemperature, "trap_t_c"},
    };
    for (const auto& a : answers) {
        if (!a.interval.differs) continue;
        const Outputs::Output& output = Outputs::named(a.stem);
        const bool pressure = Outputs::isPressure(output);
        const auto shown = [&](double value) {
            return Refusal::number(pressure ? unit.fromBar(value) : value);
        };
        addWarning(warnings,
                   prefix + Outputs::name(output, unit) +
                       ": the half-width of the 2.5 to 97.5 % interval (" +
                       shown(a.interval.halfWidth()) + ") differs by more than 20 % from 1.96 " +
                       Outputs::name(*Outputs::spreadOf(output), unit) + " (" +
                       shown(1.96 * a.interval.firstOrder) + "): the answer is not linear there");
    }
}

}  // namespace

RowResult RowComputation::compute(const InclusionTable::Row& row, bool withIsochore) {
    if (!row.error.empty()) return {};
    return compute(row.measurement, row.pressureUnit, withIsochore, row.monteCarloDraws,
                   row.monteCarloSeed, row.phaseVolumes);
}

namespace {

// An H2O-NaCl-CaCl2 row's salinity into `result.ternary`, and the H2O-NaCl measurement at its
// total salinity into `m`; false, with the row refused, where the meltings give none. The
// warnings the salinity has go to `warnings`.
bool ternarySalinity(const Measurement& given, Measurement& m, RowResult& result,
                     std::string& warnings) {
    thread_local std::unique_ptr<TernaryBrineSalinity> salinity;
    if (!salinity) salinity = std::make_unique<TernaryBrineSalinity>();
    const TernaryBrineSalinity::Answer& a = *(result.ternary = salinity->ofMeasurement(given));
    if (given.fromIceMelting && given.iceMelting > 0.0) {
        addWarning(warnings, "tm_ice " + NumberFormat::general(given.iceMelting, 6) +
                                 " C above 0 C: read as " +
                                 NumberFormat::general(-given.iceMelting, 6) + " C");
    }
    const std::string te = TernaryBrineSalinity::firstMeltingWarning(given.firstMelting);
    if (!te.empty()) addWarning(warnings, te);
    if (!a.refusal.empty()) {
        result.outcome.reason = InclusionOutcome::Reason::ternaryMeltings;
        result.outcome.refusal = a.refusal;
        return false;
    }
    m = TernaryBrineSalinity::equivalent(given, a);
    if (a.ratioOpen) {
        const auto g = [](double v) { return NumberFormat::general(v, 4); };
        addWarning(warnings, "NaCl/(NaCl+CaCl2) not measured: the ice field at tm_ice holds " +
                                 g(a.ratioLeast) + " (total " + g(a.wtLeast) + " wt.%) to " +
                                 g(a.ratioMost) + " (total " + g(a.wtMost) +
                                 " wt.%); density and pressures at the midpoint, " +
                                 g(m.salinity) + " wt.%");
    }
    const bool stated = given.iceMeltingSd > 0.0 ||
                        (given.fromHydrohalite && given.hydrohaliteMeltingSd > 0.0) ||
                        (!given.fromHydrohalite && !std::isnan(given.naCa) && given.naCaSd > 0.0);
    if (stated && std::isnan(a.sdWt)) {
        addWarning(warnings, "the meltings' sd not propagated: a neighbour at ±sd lies outside "
                             "the ice or hydrohalite field");
        m.homogenizationSd = 0.0;  // nothing propagated where one input cannot be
    }
    return true;
}

// What a row with a vapour percentage says: of an inclusion without Th, that its density, Th
// and Ph come from that percentage (with Th's standard deviation, which the table has no
// column for); beside a measured Th, the percentage Th gives at the same room temperature,
// and whether the two lie more than twice the estimate's standard deviation apart.
void addVapourWarnings(std::string& warnings, const Measurement& m, const RowResult& result,
                       Inclusion& inclusion) {
    const auto g = [](double v, int digits) { return NumberFormat::general(v, digits); };
    const std::string seen = "vapour_vol_pct " + g(m.vapourPercent, 6) +
                             (m.vapourPercentSd > 0.0 ? " ± " + g(m.vapourPercentSd, 2) : "") +
                             " at " + g(m.roomTemperature, 6) + " C";
    if (m.fromVapour) {
        const InclusionResult& h = result.outcome.inclusion;
        const bool sd = result.spread.propagated && m.vapourPercentSd > 0.0;
        addWarning(warnings, "th not measured: density, Th and Ph from " + seen + " (Th " +
                                 g(h.t, 5) + (sd ? " ± " + g(result.spread.homogenization, 2) : "") +
                                 " C, to the " + (h.liquid ? "liquid" : "vapour") + ")");
        return;
    }
    const Inclusion::PhaseVolumes fromTh =
        result.phaseVolumes.t == m.roomTemperature ? result.phaseVolumes
                                                   : inclusion.phaseVolumes(m.roomTemperature);
    if (!fromTh.refusal.empty()) {
        addWarning(warnings, seen + " not compared: " + fromTh.refusal);
        return;
    }
    const double apart = std::fabs(fromTh.vapour - m.vapourPercent);
    addWarning(warnings, seen + " not used, th gives the density: th gives " +
                             g(fromTh.vapour, 4) + " vol.% vapour there" +
                             (m.vapourPercentSd > 0.0 && apart > 2.0 * m.vapourPercentSd
                                  ? ", more than twice vapour_vol_pct_sd from the estimate"
                                  : ""));
}

}  // namespace

RowResult RowComputation::compute(const Measurement& given, PressureUnit unit, bool withIsochore,
                                  int monteCarloDraws, std::uint64_t seed, bool phaseVolumes) {
    RowResult result;
    // H2O-NaCl-CaCl2 gives the salinity; density, homogenization and isochore are those of
    // H2O-NaCl at its total.
    Measurement m = given;
    std::string ternaryWarnings;
    if (given.system == Measurement::System::h2oNaClCaCl2 &&
        given.type == Measurement::Type::twoPhase &&
        (given.fromIceMelting || given.fromHydrohalite) &&
        !ternarySalinity(given, m, result, ternaryWarnings)) {
        result.warnings = ternaryWarnings;
        return result;
    }
    // One inclusion's models for each thread, built when the thread computes its first row
    // (large: on the heap). The isochore and the trapping conditions follow the result on the
    // same models, as in the calculator's save step.
    thread_local std::unique_ptr<Inclusion> workspace;
    if (!workspace) workspace = std::make_unique<Inclusion>();
    Inclusion* const inclusion = workspace.get();
    result.outcome = inclusion->compute(m);
    std::string isochoreEnding;
    if (result.outcome.ok && withIsochore) {
        const Inclusion::Isochore table = inclusion->isochore();
        result.isochore.reserve(table.rows.size());
        for (const Inclusion::Row& point : table.rows) {
            result.isochore.push_back({point.t, point.p});
        }
        isochoreEnding = table.ending;
    }
    if (result.outcome.ok && std::isfinite(m.trappingTemperature)) {
        result.trappingPressure = inclusion->pressureAt(m.trappingTemperature, unit);
        if (result.trappingPressure.refusal.empty()) {
            result.trappingPoints.push_back(
                {m.trappingTemperature, result.trappingPressure.value, "trap_t"});
        }
    }
    if (result.outcome.ok && std::isfinite(m.trappingPressure)) {
        result.trappingTemperature = inclusion->temperatureAt(m.trappingPressure, unit);
        if (result.trappingTemperature.refusal.empty()) {
            result.trappingPoints.push_back(
                {result.trappingTemperature.value, m.trappingPressure, "trap_p"});
        }
    }
    if (result.outcome.ok) result.spread = Uncertainty::propagate(m);
    if (result.outcome.ok && monteCarloDraws > 0) {
        const MonteCarlo::Options options{monteCarloDraws, seed, unit};
        result.monteCarlo = MonteCarlo::run(m, options, result.spread);
    }
    if (result.outcome.ok && phaseVolumes) {
        result.phaseVolumes = inclusion->phaseVolumes(m.roomTemperature);
    }
    // Without a measured Th the range warnings read the Th found.
    Measurement ranged = m;
    if (m.fromVapour && result.outcome.ok) ranged.homogenization = result.outcome.inclusion.t;
    result.warnings = RangeWarnings::check(ranged, result.outcome, unit,
                                           Outputs::name(Outputs::named("ph"), unit));
    if (!ternaryWarnings.empty()) {
        result.warnings = ternaryWarnings + (result.warnings.empty() ? "" : "; ") + result.warnings;
    }
    if (!isochoreEnding.empty()) addWarning(result.warnings, isochoreEnding);
    const Uncertainty::Spread& spread = result.spread;
    if (!spread.failedInput.empty())
        addWarning(result.warnings, Uncertainty::notPropagated(spread));
    const struct {
        const char* input;
        const Inclusion::Trapping& trapping;
        const Uncertainty::Share& share;
        std::string sdColumn;  // of the result's standard deviation, as the table names it
        const char* what;
    } trappings[] = {
        {"trap_t", result.trappingPressure, spread.trappingPressure,
         Outputs::name(*Outputs::spreadOf(Outputs::named("trap_p")), unit), "pressure"},
        {"trap_p", result.trappingTemperature, spread.trappingTemperature,
         Outputs::name(*Outputs::spreadOf(Outputs::named("trap_t_c")), unit), "temperature"},
    };
    for (const auto& t : trappings) {
        if (!t.trapping.refusal.empty()) {
            addWarning(result.warnings, std::string(t.input) + ": " + t.trapping.refusal);
        }
        const std::string& failed = t.share.failedInput;
        if (!failed.empty() && failed != spread.failedInput) {
            addWarning(result.warnings, t.sdColumn + " not propagated: no trapping " + t.what +
                                            " at " + failed + " ± " + failed + "_sd");
        }
    }
    if (result.outcome.ok && monteCarloDraws > 0) {
        addMonteCarloWarnings(result.warnings, result.monteCarlo, unit);
    }
    if (!result.phaseVolumes.refusal.empty()) {
        addWarning(result.warnings, "no volume fractions at " +
                                        NumberFormat::general(m.roomTemperature, 6) +
                                        " C: " + result.phaseVolumes.refusal);
    }
    if (result.outcome.ok && std::isfinite(m.vapourPercent)) {
        addVapourWarnings(result.warnings, m, result, *inclusion);
    }
    // Refused without a measured Th: the reason may speak of a Th the user never gave.
    if (m.fromVapour && !result.outcome.ok &&
        result.outcome.reason != InclusionOutcome::Reason::iceBelowEutectic &&
        result.outcome.reason != InclusionOutcome::Reason::hydrohaliteOutsideLiquidus) {
        result.outcome.refusal = "from vapour_vol_pct (no th): " + result.outcome.refusal;
    }
    return result;
}

}  // namespace brinovex
