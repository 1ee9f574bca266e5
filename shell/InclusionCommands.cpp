#include "shell/InclusionCommands.h"

#include <cstdint>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "api/Inclusion.h"
#include "api/InclusionCalculation.h"
#include "api/MonteCarlo.h"
#include "api/RangeWarnings.h"
#include "api/TernaryBrineSalinity.h"
#include "shell/MeasurementOptions.h"
#include "shell/NumberOption.h"
#include "table/Outputs.h"
#include "table/RowComputation.h"

namespace brinovex {

namespace {

struct IceArguments {
    std::optional<double> tmIce;  // °C
    std::string system;           // "h2o-nacl" or "h2o-nacl-cacl2"
    std::optional<double> tmHydrohalite;  // °C, H2O-NaCl-CaCl2
    std::optional<double> naCa;           // g/g, H2O-NaCl-CaCl2
};

struct HydrohaliteArguments {
    std::optional<double> tmHydrohalite;  // °C
};

struct IsochoreArguments {
    MeasurementOptions measured;
    std::vector<double> at;          // °C
    std::optional<double> pressure;  // in `unit`, as given
    const PressureUnit* unit = nullptr;
    int step = 1;                    // rows of the 1 °C table
};

struct InclusionArguments {
    MeasurementOptions measured;
    std::optional<double> trapT, trapTSd;  // °C
    std::optional<double> trapP, trapPSd;  // in `unit`, as given
    NumberOption::Range trapTRange, trapPRange;  // a trapping estimate given as LOW..HIGH
    int monteCarloDraws = 0;                // 0: no Monte Carlo uncertainty
    std::uint64_t seed = MonteCarlo::defaultSeed;
    const PressureUnit* unit = nullptr;
};

// One output of a computed inclusion, with its standard deviation where the row has one; the
// shell gives pressures in bar and names them so (Answer converts both to the unit asked for).
void add(Answer& answer, const Outputs::Output& output, const RowResult& row) {
    const double value = output.value(row);
    if (std::isnan(value)) return;
    const std::string key = Outputs::name(output, PressureUnit{});
    const std::string label = Outputs::label(output, row);
    if (output.form == Outputs::Form::count) {
        answer.count(label, key, static_cast<int>(value));
        return;
    }
    const Outputs::Output* sd = Outputs::spreadOf(output);
    answer.number(label, key, value,
                  Outputs::isPressure(output) ? "bar" : Outputs::unitShown(output, {}, row),
                  sd == nullptr ? InclusionOutcome::none : sd->value(row));
}

// The inclusion in brief (salinity, density, homogenization), then, with `everything`, each
// other output the row has, in the order of the results table.
void outputs(Answer& answer, const RowResult& row, bool everything) {
    for (const Outputs::Output* output : everything ? Outputs::shown() : Outputs::summary()) {
        add(answer, *output, row);
    }
}

// The salinity of an H2O-NaCl-CaCl2 brine from its final meltings, as the batch's row has it.
Answer ternaryIce(const Measurement& m) {
    RowResult row;
    row.ternary = std::make_unique<TernaryBrineSalinity>()->ofMeasurement(m);
    const TernaryBrineSalinity::Answer& a = *row.ternary;
    if (!a.refusal.empty()) return Answer::refused(a.refusal);
    row.outcome.ok = true;  // the salinity's part of a row
    row.outcome.inclusion.wt = TernaryBrineSalinity::totalSalinity(a);
    Answer answer;
    answer.title("H2O-NaCl-CaCl2, final ice melting at " + Answer::shown(m.iceMelting) + " °C" +
                 (m.fromHydrohalite
                      ? ", final hydrohalite melting at " + Answer::shown(m.hydrohaliteMelting) + " °C"
                  : !std::isnan(m.naCa) ? ", Na/Ca " + Answer::shown(m.naCa)
                                        : ""));
    answer.input("tm_ice_c", m.iceMelting);
    if (m.fromHydrohalite) answer.input("tm_hydrohalite_c", m.hydrohaliteMelting);
    add(answer, Outputs::named("salinity_wt"), row);
    for (const Outputs::Output& output : Outputs::all()) {
        if (output.group == Outputs::Group::ternary && *output.sdOf == '\0') add(answer, output, row);
    }
    if (a.ratioOpen) {
        answer.note("ratio", "From the ice melting alone the ratio is open between the ends of the "
                             "ice field; the total salinity is the midpoint of theirs.");
    }
    const std::string te = TernaryBrineSalinity::firstMeltingWarning(m.firstMelting);
    if (!te.empty()) answer.text("warnings", "warnings", te);
    return answer;
}

Answer ice(const IceArguments& in) {
    Measurement m;
    m.fromIceMelting = true;
    m.iceMelting = NumberOption::required(in.tmIce, "a final ice-melting temperature (TM)");
    if (CLI::detail::to_lower(in.system) == "h2o-nacl-cacl2") {
        m.system = Measurement::System::h2oNaClCaCl2;
        m.fromHydrohalite = in.tmHydrohalite.has_value();
        m.hydrohaliteMelting = in.tmHydrohalite.value_or(0.0);
        m.naCa = in.naCa.value_or(Measurement::notGiven);
        return ternaryIce(m);
    }
    const std::string refusal = InclusionCalculation::iceMeltingRefusal(m.iceMelting);
    if (!refusal.empty()) return Answer::refused(refusal);
    Answer answer;
    answer.title("final ice melting at " + Answer::shown(m.iceMelting) + " °C");
    answer.input("tm_ice_c", m.iceMelting);
    answer.number("salinity", "salinity_wt", Inclusion::salinityFromIceMelting(m.iceMelting),
                  "wt.% NaCl");
    const std::string warnings = RangeWarnings::check(m, InclusionOutcome{});
    if (!warnings.empty()) answer.text("warnings", "warnings", warnings);
    return answer;
}

Answer hydrohalite(const HydrohaliteArguments& in) {
    Measurement m;
    m.fromHydrohalite = true;
    m.hydrohaliteMelting =
        NumberOption::required(in.tmHydrohalite, "a final hydrohalite-melting temperature (TM)");
    const std::string refusal = InclusionCalculation::hydrohaliteMeltingRefusal(m.hydrohaliteMelting);
    if (!refusal.empty()) return Answer::refused(refusal);
    Answer answer;
    answer.title("final hydrohalite melting at " + Answer::shown(m.hydrohaliteMelting) + " °C");
    answer.input("tm_hydrohalite_c", m.hydrohaliteMelting);
    answer.number("salinity", "salinity_wt",
                  InclusionCalculation::salinityFromHydrohaliteMelting(m.hydrohaliteMelting),
                  "wt.% NaCl");
    return answer;
}

Answer inclusion(const InclusionArguments& in) {
    Measurement m = in.measured.measurement();
    if (in.trapT) {
        m.trappingTemperature = *in.trapT;
        m.trappingTemperatureSd = in.trapTSd.value_or(0.0);
    }
    if (in.trapP) {
        m.trappingPressure = in.unit->toBar(*in.trapP);
        m.trappingPressureSd = in.unit->toBar(in.trapPSd.value_or(0.0));
    }
    using M = Measurement;
    NumberOption::rangeInto(in.trapTRange, in.trapTSd.has_value(), "--trap-t", "--trap-t-sd", m,
                            &M::trappingTemperature, &M::trappingTemperatureSd,
                            &M::trappingTemperatureDistribution);
    NumberOption::rangeInto(
        in.trapPRange, in.trapPSd.has_value(), "--trap-p", "--trap-p-sd", m, &M::trappingPressure,
        &M::trappingPressureSd, &M::trappingPressureDistribution,
        [&in](double p) { return in.unit->toBar(p); });
    // The row of the batch tool's table, computed as the batch computes it.
    // With --room-temperature, the volume fractions there.
    const RowResult row = RowComputation::compute(m, *in.unit, false, in.monteCarloDraws, in.seed,
                                                  in.measured.roomTemperatureGiven());
    if (!row.outcome.ok) return Answer::refused(row.outcome.refusal);
    Answer answer;
    answer.title(MeasurementOptions::describeInHost(m));
    outputs(answer, row, true);
    if (!row.warnings.empty()) answer.text("warnings", Outputs::warnings, row.warnings);
    return answer;
}

const std::vector<Answer::Column> isochoreColumns = {{"T (°C)", "t_c", true},
                                                     {"P (bar)", "p_bar"}};

std::vector<std::vector<double>> rowsOf(const Inclusion::Isochore& isochore, int step) {
    std::vector<std::vector<double>> rows;
    for (std::size_t i = 0; i < isochore.rows.size(); ++i) {
        // Every step-th row, and the last, where the table ends.
        if (i % step == 0 || i + 1 == isochore.rows.size()) {
            rows.push_back({isochore.rows[i].t, isochore.rows[i].p});
        }
    }
    return rows;
}

const std::vector<Answer::Column> hostColumns = {
    {"T (°C)", "t_c", true}, {"P (bar)", "p_bar"}, {"correction (bar)", "correction_bar"}};

// The isochore questions in a host: the pressures on the isochore corrected for it, each
// with the correction beside it (the uncorrected isochore's pressure less).
Answer inHost(Answer& answer, Inclusion& inclusion, Measurement::Host host,
              const IsochoreArguments& in) {
    if (in.pressure) {
        const double p = in.unit->toBar(*in.pressure);
        const Inclusion::Trapping t = inclusion.temperatureInHost(p, host, *in.unit);
        if (!t.refusal.empty()) return Answer::refused(t.refusal);
        answer.input(std::string("trap_p_") + in.unit->key(), *in.pressure);
        answer.number("temperature at " + Answer::shown(*in.pressure) + " " + in.unit->symbol(),
                      "trap_t_c", t.value, "°C");
        const Inclusion::Trapping plain = inclusion.temperatureAt(p, *in.unit);
        if (plain.refusal.empty()) {
            answer.number("correction for the host", "trap_t_c_correction", t.value - plain.value,
                          "°C");
        }
        return answer;
    }
    const Inclusion::HostIsochore table =
        in.at.empty() ? inclusion.isochoreIn(host) : inclusion.isochoreIn(host, in.at);
    if (!in.at.empty() && !table.ending.empty()) return Answer::refused(table.ending);
    if (in.at.size() == 1) {
        answer.input("trap_t_c", in.at.front());
        answer.number("pressure at " + Answer::shown(in.at.front()) + " °C", "trap_p_bar",
                      table.rows.front().p, "bar");
        if (!std::isnan(table.rows.front().correction)) {
            answer.number("correction for the host", "trap_p_bar_correction",
                          table.rows.front().correction, "bar");
        }
        return answer;
    }
    const int step = in.at.empty() ? in.step : 1;
    std::vector<std::vector<double>> rows;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const Inclusion::HostRow& row = table.rows[i];
        if (i % step == 0 || i + 1 == table.rows.size()) {
            rows.push_back({row.t, row.p, row.correction});
        }
    }
    answer.table("isochore", hostColumns, rows);
    if (!table.ending.empty()) answer.note("ending", table.ending);
    if (!rows.empty() && std::isnan(rows.back()[2])) {
        answer.note("correction", "No correction where the uncorrected isochore has passed " +
                                      Answer::shown(in.unit->fromBar(5000.0)) + " " +
                                      in.unit->symbol() + ", the end of its range.");
    }
    return answer;
}

Answer isochore(const IsochoreArguments& in) {
    const Measurement given = in.measured.measurement();
    Measurement m = given;
    RowResult row;
    // H2O-NaCl-CaCl2: the isochore of H2O-NaCl at the total salinity, as the batch's.
    if (given.system == Measurement::System::h2oNaClCaCl2 &&
        given.type == Measurement::Type::twoPhase &&
        (given.fromIceMelting || given.fromHydrohalite)) {
        row.ternary = std::make_unique<TernaryBrineSalinity>()->ofMeasurement(given);
        if (!row.ternary->refusal.empty()) return Answer::refused(row.ternary->refusal);
        m = TernaryBrineSalinity::equivalent(given, *row.ternary);
    }
    const auto inclusion = std::make_unique<Inclusion>();
    const InclusionOutcome& o = inclusion->compute(m);
    if (!o.ok) return Answer::refused(o.refusal);
    Answer answer;
    answer.title(MeasurementOptions::describeInHost(given));
    row.outcome = o;
    outputs(answer, row, false);
    if (m.host != Measurement::Host::none) return inHost(answer, *inclusion, m.host, in);
    if (in.pressure) {
        const Inclusion::Trapping t =
            inclusion->temperatureAt(in.unit->toBar(*in.pressure), *in.unit);
        if (!t.refusal.empty()) return Answer::refused(t.refusal);
        // The keys of the batch tool's trapping columns: the pressure given, the temperature
        // found.
        answer.input(std::string("trap_p_") + in.unit->key(), *in.pressure);
        answer.number("temperature at " + Answer::shown(*in.pressure) + " " + in.unit->symbol(),
                      "trap_t_c", t.value, "°C");
    } else if (in.at.size() == 1) {
        const Inclusion::Trapping p = inclusion->pressureAt(in.at.front(), *in.unit);
        if (!p.refusal.empty()) return Answer::refused(p.refusal);
        answer.input("trap_t_c", in.at.front());
        answer.number("pressure at " + Answer::shown(in.at.front()) + " °C", "trap_p_bar",
                      p.value, "bar");
    } else if (!in.at.empty()) {
        const Inclusion::Isochore table = inclusion->isochoreAt(in.at);
        if (!table.ending.empty()) return Answer::refused(table.ending);
        answer.table("isochore", isochoreColumns, rowsOf(table, 1));
    } else {
        const Inclusion::Isochore table = inclusion->isochore();
        answer.table("isochore", isochoreColumns, rowsOf(table, in.step));
        if (!table.ending.empty()) answer.note("ending", table.ending);
    }
    return answer;
}

}  // namespace

void InclusionCommands::add(CLI::App& app, Answer& answer, const PressureUnit& unit) {
    const auto ice = std::make_shared<IceArguments>();
    CLI::App* command = app.add_subcommand("ice", "salinity from the final ice melting");
    NumberOption::add(*command, "TM,--tm-ice", ice->tmIce, "final ice-melting temperature, °C",
                      "T_C");
    CLI::Option* system =
        command->add_option("--system", ice->system,
                            "the salts: h2o-nacl (default) or h2o-nacl-cacl2")
            ->check(CLI::IsMember({"h2o-nacl", "h2o-nacl-cacl2"}, CLI::ignore_case))
            ->type_name("SYSTEM");
    CLI::Option* iceHydrohalite =
        NumberOption::add(*command, "--tm-hydrohalite", ice->tmHydrohalite,
                          "H2O-NaCl-CaCl2: final hydrohalite melting, °C", "T_C");
    iceHydrohalite->needs(system);
    NumberOption::add(*command, "--na-ca", ice->naCa,
                      "H2O-NaCl-CaCl2: a Na/Ca mass ratio", "R")
        ->needs(system)
        ->excludes(iceHydrohalite);
    command->footer(
        "The salinity of a brine whose last ice melts at TM, in wt.% NaCl equivalent;\n"
        "the sign of TM does not matter. The equation was fitted down to the eutectic,\n"
        "-21.2 °C. With --system h2o-nacl-cacl2, down to the ternary eutectic (about\n"
        "-52 °C): NaCl, CaCl2, their total and NaCl/(NaCl+CaCl2), from TM with the final\n"
        "hydrohalite melting or a Na/Ca ratio, or from TM alone the ratio's range.\n"
        "Examples: the last ice melts at -3.5 °C; a basinal brine, ice last at -24.5 °C\n"
        "after hydrohalite at -27.2 °C\n"
        "  brinovex ice -3.5\n"
        "  brinovex ice -24.5 --system h2o-nacl-cacl2 --tm-hydrohalite -27.2");
    command->callback([ice, &answer] { answer = brinovex::ice(*ice); });

    const auto hh = std::make_shared<HydrohaliteArguments>();
    command = app.add_subcommand("hydrohalite", "salinity from the final hydrohalite melting");
    NumberOption::add(*command, "TM,--tm-hydrohalite", hh->tmHydrohalite,
                      "final hydrohalite-melting temperature, °C", "T_C");
    command->footer(
        "The salinity of a brine whose last solid is hydrohalite (NaCl.2H2O), melting at\n"
        "TM between the eutectic (-21.2 °C) and the peritectic (0.1 °C): 23.3 to 26.3 wt.%\n"
        "NaCl, on the hydrohalite liquidus fitted to the Salt Institute's solubility table.\n"
        "Below the eutectic or above the peritectic hydrohalite is not the last solid of an\n"
        "H2O-NaCl brine, and the question is refused.\n"
        "Example: the last hydrohalite melts at -10 °C\n"
        "  brinovex hydrohalite -10");
    command->callback([hh, &answer] { answer = hydrohalite(*hh); });

    const auto one = std::make_shared<InclusionArguments>();
    one->unit = &unit;
    command = app.add_subcommand("inclusion", "one measured inclusion, as the batch computes it");
    one->measured.add(*command, true);
    CLI::Option* trapT = NumberOption::addMeasured(
        *command, "--trap-t", one->trapT, one->trapTRange,
        "a trapping temperature, °C: the pressure there", "T_C");
    NumberOption::add(*command, "--trap-t-sd", one->trapTSd,
                      "one standard deviation of --trap-t, °C", "T_C")
        ->needs(trapT);
    CLI::Option* trapP = NumberOption::addMeasured(
        *command, "--trap-p", one->trapP, one->trapPRange,
        "a trapping pressure, bar: the temperature there", "P");
    NumberOption::add(*command, "--trap-p-sd", one->trapPSd,
                      "one standard deviation of --trap-p, bar", "P")
        ->needs(trapP);
    CLI::Option* draws = command
                             ->add_option("--monte-carlo", one->monteCarloDraws,
                                          "Monte Carlo: N draws; 2.5, 50, 97.5 % points")
                             ->check(CLI::Range(1, 1000000))
                             ->type_name("N");
    command->add_option("--seed", one->seed, "seed of the Monte Carlo draws (default 1)")
        ->type_name("S")
        ->needs(draws);
    command->footer(
        "Salinity, bulk density and homogenization of one inclusion, with standard\n"
        "deviations propagated from those of the measured temperatures; the coexisting\n"
        "phase (two-phase) or the liquid fraction when the bubble disappears first\n"
        "(three-phase); and warnings for values outside the range of the models' fits:\n"
        "the numbers of a row of brinovex_batch. With --host quartz, the trapping\n"
        "conditions lie on the isochore corrected for the quartz around the inclusion,\n"
        "with the size of the correction beside them.\n" +
        MeasurementOptions::kinds() +
        "Examples: two-phase, the last ice melting at -3.5 °C, homogenizing to the\n"
        "liquid at 150.5 ± 0.5 °C; three-phase, halite dissolving at 300 °C and the\n"
        "bubble disappearing at 400 °C\n"
        "  brinovex inclusion --tm-ice -3.5 --th 150.5 --th-sd 0.5\n"
        "  brinovex inclusion --tm-halite 300 --th 400\n"
        "With --room-temperature T, also the volume percentages of vapour, liquid and\n"
        "halite and the degree of fill at T °C, as the microscope shows them:\n"
        "  brinovex inclusion --salinity 10 --th 200 --room-temperature 20\n"
        "  brinovex inclusion --salinity 10 --vapour-vol-pct 15 --vapour-vol-pct-sd 2");
    command->callback([one, &answer] { answer = inclusion(*one); });

    const auto iso = std::make_shared<IsochoreArguments>();
    iso->unit = &unit;
    command = app.add_subcommand("isochore", "isochore of one measured inclusion");
    iso->measured.add(*command, false);
    CLI::Option* at = NumberOption::addList(*command, "--at", iso->at,
                                            "only the pressure at these temperatures, °C", "T_C");
    CLI::Option* pressure =
        NumberOption::add(*command, "--pressure", iso->pressure,
                          "only the temperature at this pressure, bar", "P");
    pressure->excludes(at);
    command->add_option("--step", iso->step, "every N-th row of the 1 °C table, and the last")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return text.find_first_not_of("0123456789") == std::string::npos &&
                               text.find_first_not_of('0') != std::string::npos
                           ? std::string()
                           : "\"" + text + "\" is not a whole number of 1 or more";
            },
            "", "row step"))
        ->excludes(at)
        ->excludes(pressure)
        ->type_name("N");
    command->footer(
        "The pressure along the inclusion's line of constant density and composition,\n"
        "from total homogenization upwards in steps of 1 °C up to 900 °C or 5000 bar;\n"
        "or where it meets a trapping temperature (--at) or pressure (--pressure).\n"
        "With --host quartz, the isochore along which the fluid fills the cavity as the\n"
        "quartz around it expands and is compressed, each row with its correction: its\n"
        "pressure less the uncorrected isochore's.\n" +
        MeasurementOptions::kinds() +
        "Examples: 10 wt.% NaCl homogenizing to the liquid at 200 °C, every 50 °C;\n"
        "the same at 350 °C; the temperature at which it reaches 2000 bar; in quartz\n"
        "  brinovex isochore --salinity 10 --th 200 --step 50\n"
        "  brinovex isochore --salinity 10 --th 200 --at 350\n"
        "  brinovex isochore --salinity 10 --th 200 --pressure 2000\n"
        "  brinovex isochore --salinity 10 --th 200 --step 100 --host quartz");
    command->callback([iso, &answer] { answer = isochore(*iso); });
}

}  // namespace brinovex
