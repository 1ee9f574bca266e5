// Every subcommand's main path: the JSON object holds the user-level layer's own numbers to
// the last bit, and the text form shows each of them with its label and 6 significant digits.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "api/Brine.h"
#include "api/NumberFormat.h"
#include "api/Inclusion.h"
#include "api/InclusionCalculation.h"
#include "api/PhaseCurves.h"
#include "api/RangeWarnings.h"
#include "api/PureWater.h"
#include "api/Uncertainty.h"
#include "api/NumberFormat.h"
#include "shell/Answer.h"
#include "table/Outputs.h"
#include "table/RowComputation.h"
#include "tests/shell/ShellRun.h"

namespace brinovex {
namespace {

using json = nlohmann::json;

// The expected object is a function, so the layer computes it only when the test runs and not when
// the static table is built.
struct Case {
    std::string arguments;
    std::function<json()> expected;  // the keys to compare, computed by the layer itself
};

// Any field not set here keeps Measurement's default.
Measurement twoPhase(double salinity, double th) {
    Measurement m;
    m.salinity = salinity;
    m.homogenization = th;
    return m;
}

// thSd defaults to 0, so without it no homogenization deviation is given.
Measurement threePhase(double tmHalite, double th, double thSd = 0.0) {
    Measurement m;
    m.type = Measurement::Type::threePhase;
    m.haliteDissolution = tmHalite;
    m.homogenization = th;
    m.homogenizationSd = thSd;
    return m;
}

// Echoes the inputs and takes each property from the same Brine::at state the shell is expected to
// report.
json brine(double t, double p, double s) {
    const Brine::State b = std::make_unique<Brine>()->at(t, p, s);
    return {{"temperature_c", t},         {"pressure_bar", p},
            {"salinity_wt", s},           {"phase", b.phase},
            {"density_gcm3", b.density},  {"molar_volume_cm3mol", b.molarVolume},
            {"enthalpy_jkg", b.enthalpy}, {"heat_capacity_jkgk", b.heatCapacity}};
}

json critical(const PhaseCurves::CriticalPoint& c) {
    return {{"temperature_c", c.temperature},
            {"pressure_bar", c.pressure},
            {"salinity_wt", c.salinity},
            {"density_gcm3", c.density}};
}

// Gives the key set that both the temperature form and the pressure form of the water subcommand
// must print.
json saturation(const PureWater::Saturation& s) {
    return {{"temperature_c", s.temperature},
            {"pressure_bar", s.pressure},
            {"liquid_density_gcm3", s.liquidDensity},
            {"vapour_density_gcm3", s.vapourDensity}};
}

json homogenized(const Measurement& m) {
    const InclusionOutcome o = std::make_unique<Inclusion>()->compute(m);
    return {{"salinity_wt", o.inclusion.wt},
            {"density_gcm3", o.inclusion.rho * 0.001},
            {"th_c", o.inclusion.t},
            {"ph_bar", o.inclusion.p}};
}

Measurement hydrohalite(double tmHydrohalite, double th) {
    Measurement m;
    m.fromHydrohalite = true;
    m.hydrohaliteMelting = tmHydrohalite;
    m.homogenization = th;
    return m;
}

// Each entry becomes its own parameterized test. Only the keys its function returns are compared,
// so it can pin a subset of the answer.
const Case cases[] = {
    {"density 200 500 10", [] { return brine(200, 500, 10); }},
    {"hydrohalite -10",
     [] {
         return json{{"tm_hydrohalite_c", -10.0},
                     {"salinity_wt", InclusionCalculation::salinityFromHydrohaliteMelting(-10.0)}};
     }},
    {"inclusion --tm-hydrohalite -15 --th 180", [] { return homogenized(hydrohalite(-15, 180)); }},
    {"ice 5",
     [] {
         // A positive ice-melting temperature is read as its negative, with a warning string, so
         // the salinity expected is the one for 5.
         return json{{"salinity_wt", Inclusion::salinityFromIceMelting(5.0)},
                     {"warnings", "tm_ice 5 C above 0 C: read as -5 C"}};
     }},
    {"inclusion --tm-ice -3.5 --th 150 --te -30",
     [] {
         Measurement m;
         m.fromIceMelting = true;
         m.iceMelting = -3.5;
         m.homogenization = 150;
         m.firstMelting = -30;
         const InclusionOutcome o = std::make_unique<Inclusion>()->compute(m);
         // The warnings come from RangeWarnings applied to the same measurement and outcome the
         // shell computes.
         return json{{"salinity_wt", o.inclusion.wt}, {"warnings", RangeWarnings::check(m, o)}};
     }},
    {"density --salinity 10 --p 500 --t 200", [] { return brine(200, 500, 10); }},
    {"density 450 300 10", [] { return brine(450, 300, 10); }},  // liquid + vapour, metastable
    {"phase 400 250 20",
     [] {
         std::string refusal;
         // The refusal text is ignored here; the case expects only the phase string.
         return json{{"phase", std::make_unique<PhaseCurves>()->phaseAt(400, 250, 20, refusal)}};
     }},
    {"phase 500 100 5",
     [] {
         // This phase is pinned as a literal and is not computed by the layer.
         return json{{"phase", "vapour + halite"}};
     }},
    {"boiling 300 10",
     [] {
         return json{
             {"pressure_bar", std::make_unique<PhaseCurves>()->bubblePressure(300, 10).pressure}};
     }},
    {"solubility 300",
     [] {
         // With a temperature only, solubility is taken on the three-phase curve, which also gives
         // the pressure.
         const auto s = std::make_unique<PhaseCurves>()->haliteSolubilityOnThreePhaseCurve(300);
         return json{{"salinity_wt", s.salinity}, {"pressure_bar", s.pressure}};
     }},
    {"solubility 300 1000",
     [] {
         const auto s = std::make_unique<PhaseCurves>()->haliteSolubility(300, 1000);
         // With a pressure given, the answer echoes that pressure, and only the salinity comes
         // from the layer.
         return json{{"salinity_wt", s.salinity}, {"pressure_bar", 1000}};
     }},
    {"critical 450",
     [] { return critical(std::make_unique<PhaseCurves>()->criticalPointAt(450)); }},
    {"critical --salinity 15",
     [] {
         json j = critical(std::make_unique<PhaseCurves>()->criticalPointOf(15));
         // Bisection stops within 1e-12 of 15, so the answer reports the salinity that was asked
         // for rather than where the search ended.
         j["salinity_wt"] = 15;  // as asked, where the bisection stopped within 1e-12
         return j;
     }},
    {"vlh 400",
     [] {
         // The liquid salinity on the three-phase curve and the curve's pressure come from two
         // separate calls.
         const auto s = std::make_unique<PhaseCurves>()->haliteSolubilityOnThreePhaseCurve(400);
         return json{
             {"pressure_bar", std::make_unique<PhaseCurves>()->threePhasePressure(400).pressure},
             {"liquid_salinity_wt", s.salinity}};
     }},
    {"surface 500 400",
     [] {
         const auto s = std::make_unique<PhaseCurves>()->surfaceAt(500, 400);
         return json{{"liquid_salinity_wt", s.liquidSalinity},
                     {"vapour_salinity_wt", s.vapourSalinity}};
     }},
    {"water 300 1000",
     [] {
         const PureWater::Density d = PureWater::at(300, 1000);
         return json{{"phase", d.phase}, {"density_gcm3", d.density}};
     }},
    {"water 300", [] { return saturation(PureWater::saturationAtTemperature(300)); }},
    {"water --p 100",
     [] {
         json j = saturation(PureWater::saturationAtPressure(100));
         // The saturation solver converges near 100 bar, so the answer echoes 100 exactly.
         j["pressure_bar"] = 100;  // as asked, where the saturation solver converged
         return j;
     }},
    {"ice -3.5",
     [] {
         return json{{"tm_ice_c", -3.5}, {"salinity_wt", Inclusion::salinityFromIceMelting(-3.5)}};
     }},
    {"inclusion --salinity 10 --th 200",
     [] {
         json j = homogenized(twoPhase(10, 200));
         // The measurement is computed a second time to read keys that homogenized does not fill.
         const InclusionOutcome o = std::make_unique<Inclusion>()->compute(twoPhase(10, 200));
         j["x_nacl"] = o.inclusion.x;
         j["coexisting_wt"] = o.coexistingWt;
         j["coexisting_density_gcm3"] = o.coexistingRho * 0.001;
         return j;
     }},
    {"inclusion --tm-halite 350 --th 200 --th-sd 1",
     [] {
         const Measurement m = threePhase(350, 200, 1);
         json j = homogenized(m);
         const InclusionOutcome o = std::make_unique<Inclusion>()->compute(m);
         // The keys ending in _sd are shown in text with a ± sign and 2 significant digits; see
         // the text-form check.
         const Uncertainty::Spread s = Uncertainty::propagate(m);
         j["liquid_volume_fraction"] = o.liquidFraction;
         j["iterations"] = o.iterations;
         j["salinity_wt_sd"] = s.salinity;
         j["density_gcm3_sd"] = s.density;
         j["ph_bar_sd"] = s.pressure;
         return j;
     }},
    {"isochore --tm-halite 300 --th 400 --pressure 3000",
     [] {
         const auto inclusion = std::make_unique<Inclusion>();
         // The isochore query is made on the same object, after compute has been given the
         // measurement.
         inclusion->compute(threePhase(300, 400));
         json j = homogenized(threePhase(300, 400));
         j["trap_p_bar"] = 3000.0;  // the keys of the batch tool's trapping columns
         // The pressure is given and the trapping temperature is found on the isochore at that
         // pressure.
         j["trap_t_c"] = inclusion->temperatureAt(3000).value;
         return j;
     }},
    {"isochore --salinity 10 --th 200 --at 350",
     [] {
         const auto inclusion = std::make_unique<Inclusion>();
         inclusion->compute(twoPhase(10, 200));
         return json{{"trap_t_c", 350.0}, {"trap_p_bar", inclusion->pressureAt(350).value}};
     }},
    // In quartz: on the isochore corrected for the host, with the correction beside it.
    {"isochore --salinity 10 --th 200 --at 350 --host quartz",
     [] {
         const auto inclusion = std::make_unique<Inclusion>();
         inclusion->compute(twoPhase(10, 200));
         // The correction is the pressure in quartz minus the pressure on the plain isochore at
         // the same 350 °C.
         const double p = inclusion->pressureInHost(350, Inclusion::Host::quartz).value;
         return json{{"trap_t_c", 350.0},
                     {"trap_p_bar", p},
                     {"trap_p_bar_correction", p - inclusion->pressureAt(350).value}};
     }},
    {"isochore --salinity 10 --th 350 --pressure 1500 --host Qz",
     [] {
         const auto inclusion = std::make_unique<Inclusion>();
         inclusion->compute(twoPhase(10, 350));
         // The same correction idea applies here to temperature at a fixed 1500 bar; the host is
         // spelled Qz on the command line.
         const double t = inclusion->temperatureInHost(1500, Inclusion::Host::quartz).value;
         return json{{"trap_t_c", t},
                     {"trap_t_c_correction", t - inclusion->temperatureAt(1500).value}};
     }},
    {"inclusion --salinity 10 --th 200 --trap-t 350 --host quartz",
     [] {
         const auto inclusion = std::make_unique<Inclusion>();
         inclusion->compute(twoPhase(10, 200));
         // A trapping temperature added to the inclusion subcommand adds the isochore's trapping
         // keys to the inclusion answer.
         const double p = inclusion->pressureInHost(350, Inclusion::Host::quartz).value;
         json j = homogenized(twoPhase(10, 200));
         j["trap_p_bar"] = p;
         j["trap_p_bar_correction"] = p - inclusion->pressureAt(350).value;
         return j;
     }},
};

// googletest calls this to label each parameter, so a failure names the command line that was run.
void PrintTo(const Case& c, std::ostream* out) {
    *out << "brinovex " << c.arguments;
}

class Answers : public ::testing::TestWithParam<Case> {};

TEST_P(Answers, HoldTheLayersNumbersAndShowThemLabelled) {
    const Case& c = GetParam();
    // The JSON form is run first, and every expected key must be present with an equal value.
    const ShellRun run = runShell(c.arguments + " --json");
    ASSERT_EQ(run.status, ShellProgram::answered) << run.err;
    EXPECT_EQ(run.err, "");
    const json got = run.json();
    const json expected = c.expected();
    for (const auto& [key, value] : expected.items()) {
        ASSERT_TRUE(got.contains(key)) << key << " missing from " << run.out;
        // json equality compares doubles exactly, so the shell must pass the layer's numbers
        // through with no rounding.
        EXPECT_EQ(got[key], value) << key;
    }

    // The text form must show every float and every string of the JSON answer; integers, arrays
    // and nulls are not searched for.
    const ShellRun text = runShell(c.arguments);
    ASSERT_EQ(text.status, ShellProgram::answered) << text.err;
    for (const auto& [key, value] : got.items()) {
        if (value.is_number_float()) {
            // A standard deviation to 2 significant digits, every other number to 6.
            const double number = value.get<double>();
            // For example, ph_bar_sd is sought as "± " followed by its value to 2 significant
            // digits, and ph_bar is sought as Answer::shown renders it.
            const std::string shown = key.ends_with("_sd") ? "± " + NumberFormat::significant(number, 2)
                                                           : Answer::shown(number);
            EXPECT_NE(text.out.find(shown), std::string::npos)
                << key << "\n"
                << text.out;
        } else if (value.is_string()) {
            EXPECT_NE(text.out.find(value.get<std::string>()), std::string::npos) << key;
        }
    }
}

// One test per entry of cases, each named through PrintTo.
INSTANTIATE_TEST_SUITE_P(EverySubcommand, Answers, ::testing::ValuesIn(cases));

// Found by other paths: the inversion of the critical curve lands on the salinity asked for,
// the trapping temperature at a pressure lies on the isochore at that pressure, and the
// two-phase inclusion is the dialogue's own (README: 14.5082 bar, 0.944066 g/ccm).
TEST(Answers, AgreeWithTheSamePointReachedAnotherWay) {
    // std::to_string prints 6 decimals, so the critical temperature fed back is rounded, hence the
    // 1e-5 tolerance on the salinity.
    const json critical = runShell("critical --salinity 15 --json").json();
    const json back =
        runShell("critical " + std::to_string(critical["temperature_c"].get<double>()) + " --json")
            .json();
    EXPECT_NEAR(back["salinity_wt"].get<double>(), 15.0, 1e-5);

    const json t = runShell("isochore --salinity 10 --th 200 --pressure 2000 --json").json();
    // The trapping temperature is likewise passed on with 6 decimals, so the pressure need only
    // come back within 0.01 bar of 2000.
    const json p = runShell("isochore --salinity 10 --th 200 --at " +
                            std::to_string(t["trap_t_c"].get<double>()) + " --json")
                       .json();
    EXPECT_NEAR(p["trap_p_bar"].get<double>(), 2000.0, 0.01);

    const json dialogue = runShell("inclusion --salinity 10 --th 200 --json").json();
    // Each tolerance is half a unit in the last digit of the check value.
    EXPECT_NEAR(dialogue["ph_bar"].get<double>(), 14.5082, 5e-5);
    EXPECT_NEAR(dialogue["density_gcm3"].get<double>(), 0.944066, 5e-7);
}

// A minus sign as a paper typesets it (U+2212), pasted in place of the hyphen-minus, reads as
// it does in a table's cell: as a value and at each end of a range.
TEST(Answers, ATypesetMinusIsAMinus) {
    // Each pair must give the same status and byte-identical output, including each end of a
    // range.
    for (const auto& [typeset, typed] :
         {std::pair{"ice \u22123.5 --json", "ice -3.5 --json"},
          std::pair{"inclusion --tm-ice \u22123.5 --th 150 --json",
                    "inclusion --tm-ice=-3.5 --th 150 --json"},
          std::pair{"inclusion --tm-ice \u22123.6..\u22123.4 --th 150 --json",
                    "inclusion --tm-ice=-3.6..-3.4 --th 150 --json"}}) {
        const ShellRun run = runShell(typeset);
        EXPECT_EQ(run.status, ShellProgram::answered) << typeset << ": " << run.err;
        EXPECT_EQ(run.out, runShell(typed).out) << typeset;
    }
}

// A measurement given as a range LOW..HIGH is the batch tool's range cell: uniform over it,
// the middle as the value and (high - low)/sqrt(12) as its deviation; equal ends are the value.
TEST(Answers, ARangeIsUniformOverIt) {
    // The middle of -3.6..-3.4 is -3.5 with deviation 0.2/sqrt(12) ≈ 0.0577; 150..160 gives 155 ±
    // 2.887, and 300..320 gives 310 ± 5.774.
    const json range =
        runShell("inclusion --tm-ice=-3.6..-3.4 --th 150..160 --trap-t 300..320 --json").json();
    Measurement m;
    m.fromIceMelting = true;
    // setRange takes member pointers to the value, its deviation and its distribution, and sets
    // all three from the two ends.
    m.setRange(&Measurement::iceMelting, &Measurement::iceMeltingSd,
               &Measurement::iceMeltingDistribution, -3.6, -3.4);
    m.setRange(&Measurement::homogenization, &Measurement::homogenizationSd,
               &Measurement::homogenizationDistribution, 150, 160);
    m.setRange(&Measurement::trappingTemperature, &Measurement::trappingTemperatureSd,
               &Measurement::trappingTemperatureDistribution, 300, 320);
    // The batch tool's row computation works on the same measurement, so the shell's range must
    // match a range cell exactly.
    const RowResult row = RowComputation::compute(m, PressureUnit{}, false);
    for (const char* stem : {"ph", "ph_sd", "density_gcm3_sd", "trap_p", "trap_p_sd"}) {
        const Outputs::Output& output = Outputs::named(stem);
        // The key is built the way the batch tool names its column, in the default pressure unit,
        // and the comparison is exact.
        EXPECT_EQ(range[Outputs::name(output, PressureUnit{})].get<double>(), output.value(row))
            << stem;
    }
    const json same = runShell("inclusion --salinity 10..10 --th 200 --json").json();
    // Comparing dumps checks keys, order and number text together, so 10..10 must be
    // indistinguishable from 10.
    EXPECT_EQ(same.dump(), runShell("inclusion --salinity 10 --th 200 --json").json().dump());
}

// The isochore table is the layer's 1 °C table, every row or every N-th and the last.
TEST(Answers, IsochoreRowsAreTheLayersTable) {
    const auto inclusion = std::make_unique<Inclusion>();
    inclusion->compute(twoPhase(10, 200));
    const Inclusion::Isochore table = inclusion->isochore();
    // More than 100 rows make step 50 actually thin the table.
    ASSERT_GT(table.rows.size(), 100u);

    for (const int step : {1, 50}) {
        const json got =
            runShell("isochore --salinity 10 --th 200 --step " + std::to_string(step) + " --json")
                .json()["isochore"];
        std::vector<Inclusion::Row> expected;
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            // Keeps index 0, every step-th row and always the last. For example, 150 rows at step
            // 50 keep indices 0, 50, 100 and 149.
            if (i % step == 0 || i + 1 == table.rows.size()) expected.push_back(table.rows[i]);
        }
        ASSERT_EQ(got.size(), expected.size()) << step;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(got[i]["t_c"].get<double>(), expected[i].t);
            EXPECT_EQ(got[i]["p_bar"].get<double>(), expected[i].p);
        }
    }

    const json at = runShell("isochore --salinity 10 --th 200 --at 250 300 --json").json();
    // With --at, the table holds exactly the temperatures asked for, in order.
    const Inclusion::Isochore atTable = inclusion->isochoreAt({250, 300});
    ASSERT_EQ(at["isochore"].size(), 2u);
    EXPECT_EQ(at["isochore"][1]["p_bar"].get<double>(), atTable.rows[1].p);

    const ShellRun text = runShell("isochore --salinity 10 --th 200 --step 50");
    // The text header is followed by the first row at Th = 200 °C and 14.5082 bar, and then the
    // 250 °C row, 50 rows of 1 °C further on.
    EXPECT_NE(text.out.find("T (°C)  P (bar)\n200     14.5082\n250     "), std::string::npos)
        << text.out;
}

// In quartz the table is the layer's isochore in the host, each row with its correction; the
// title says the host. Without --host the table has no correction column.
TEST(Answers, IsochoreRowsInQuartzAreTheLayersTable) {
    const auto inclusion = std::make_unique<Inclusion>();
    inclusion->compute(twoPhase(10, 350));
    const Inclusion::HostIsochore table = inclusion->isochoreIn(Inclusion::Host::quartz);
    const json got =
        runShell("isochore --salinity 10 --th 350 --step 100 --host quartz --json").json()["isochore"];
    // More than 300 rows make step 100 give several rows plus the last.
    ASSERT_GT(table.rows.size(), 300u);
    // k walks the shell's rows alongside the kept rows of the layer's table.
    std::size_t k = 0;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        if (i % 100 != 0 && i + 1 != table.rows.size()) continue;
        // Guards got[k] if the shell printed fewer rows than the selection keeps.
        ASSERT_LT(k, got.size());
        EXPECT_EQ(got[k]["t_c"].get<double>(), table.rows[i].t);
        EXPECT_EQ(got[k]["p_bar"].get<double>(), table.rows[i].p);
        // Null past the end of the uncorrected isochore, which reaches 5000 bar sooner.
        if (std::isnan(table.rows[i].correction)) {
            // A NaN correction must appear in the JSON as null, not as a number.
            EXPECT_TRUE(got[k]["correction_bar"].is_null());
        } else {
            EXPECT_EQ(got[k]["correction_bar"].get<double>(), table.rows[i].correction);
        }
        ++k;
    }
    // The shell must not print rows beyond the kept ones.
    EXPECT_EQ(k, got.size());
    const ShellRun text = runShell("isochore --salinity 10 --th 350 --step 100 --host quartz");
    EXPECT_NE(text.out.find("homogenizes to the liquid at 350 °C, in quartz\n"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("T (°C)  P (bar)  correction (bar)\n350     "), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("passed 5000 bar, the end of its range."), std::string::npos)
        << text.out;
    // The note's pressure in the run's unit.
    EXPECT_NE(runShell("isochore --salinity 10 --th 350 --step 100 --host quartz "
                       "--pressure-unit MPa")
                  .out.find("passed 500 MPa, the end of its range."),
              std::string::npos);
    EXPECT_EQ(runShell("isochore --salinity 10 --th 350 --step 100").out.find("correction"),
              std::string::npos);
    // Any host other than quartz is refused.
    EXPECT_NE(runShell("isochore --salinity 10 --th 350 --host garnet").status,
              ShellProgram::answered);
}

// The text form rounds to the digits asked for, a standard deviation by default to 2; the JSON
// object keeps every digit whatever is asked.
TEST(Digits, TextFormRoundsAsAskedAndJsonKeepsEveryDigit) {
    // The inclusion has deviations on both Tm and Th, so the pressure line shows a value with ±
    // and a deviation.
    const std::string inclusion = "inclusion --tm-ice -3.5 --tm-ice-sd 0.1 --th 150.5 --th-sd 0.5";
    const json every = runShell(inclusion + " --json").json();
    const double p = every["ph_bar"].get<double>();
    const double sd = every["ph_bar_sd"].get<double>();
    const struct {
        std::string options;
        std::string line;
    } cases[] = {
        {"", NumberFormat::general(p, 6) + " ± " + NumberFormat::general(sd, 2) + " bar"},
        {"--digits 3", NumberFormat::general(p, 3) + " ± " + NumberFormat::general(sd, 3) + " bar"},
        {"--digits all", NumberFormat::exact(p) + " ± " + NumberFormat::exact(sd) + " bar"},
    };
    // The text line must match each digit setting, while the JSON answer stays identical to the
    // default run.
    for (const auto& c : cases) {
        const ShellRun text = runShell(inclusion + " " + c.options);
        EXPECT_NE(text.out.find("homogenization pressure     " + c.line + "\n"), std::string::npos)
            << c.options << "\n" << text.out;
        EXPECT_EQ(runShell(inclusion + " " + c.options + " --json").json(), every) << c.options;
    }
    // Digit counts run from 1 to 17 or the word all; 18 is a usage error.
    const ShellRun wrong = runShell("--digits 18 " + inclusion);
    EXPECT_EQ(wrong.status, ShellProgram::wrongUsage);
    EXPECT_NE(wrong.err.find("N must be 1 to 17 or all: 18"), std::string::npos) << wrong.err;
}

// Pressures read and printed in MPa or kbar: the same state as in bar, every pressure found in
// the unit asked for under a key naming it, and the pressure asked at as it was given.
TEST(PressureUnits, ReadAndPrintTheUnitAsked) {
    const struct {
        // PRESSURE marks where the bar value, divided into the run's unit, is inserted.
        std::string command;  // with PRESSURE where a pressure in bar is given
        double pressureBar;
    } cases[] = {
        {"density 200 PRESSURE 10", 500.0},
        {"water --t 300 --p PRESSURE", 1000.0},
        {"isochore --salinity 10 --th 200 --pressure PRESSURE", 1000.0},
        {"isochore --salinity 10 --th 200 --at 250 300", 0.0},
        {"critical --salinity 10", 0.0},
        {"inclusion --tm-ice -3.5 --th 150.5 --th-sd 0.5", 0.0},
    };
    const struct {
        const char* name;
        const char* key;
        double barsPerUnit;
    } units[] = {{"MPa", "mpa", 10.0}, {"kbar", "kbar", 1000.0}};
    // Replaces the first PRESSURE placeholder, 8 characters long, with the exact text of p. A
    // command without the placeholder is returned unchanged, so its pressureBar of 0 is never
    // used.
    const auto given = [](std::string command, double p) {
        const auto at = command.find("PRESSURE");
        if (at != std::string::npos) command.replace(at, 8, NumberFormat::exact(p));
        return command;
    };
    for (const auto& c : cases) {
        const json inBar = runShell(given(c.command, c.pressureBar) + " --json").json();
        for (const auto& u : units) {
            // For example, 500 bar is given as 50 MPa or as 0.5 kbar.
            const std::string command =
                given(c.command, c.pressureBar / u.barsPerUnit) + " --pressure-unit " + u.name;
            const json got = runShell(command + " --json").json();
            // Renaming the pressure keys must not add or drop any key.
            ASSERT_EQ(got.size(), inBar.size()) << command << "\n" << got.dump();
            // Each key and value of the answer in bar, a pressure's in the unit.
            auto expected = inBar.begin();
            for (auto it = got.begin(); it != got.end(); ++it, ++expected) {
                std::string key = expected.key();
                // rfind finds the last "_bar", so ph_bar_sd becomes ph_mpa_sd and trap_p_bar
                // becomes trap_p_kbar.
                const bool pressure = key.ends_with("_bar") || key.ends_with("_bar_sd");
                if (pressure) key.replace(key.rfind("_bar"), 4, std::string("_") + u.key);
                EXPECT_EQ(it.key(), key) << command;
                if (pressure) {
                    // DOUBLE_EQ allows a few ulps, because dividing into a unit and multiplying
                    // back can round.
                    EXPECT_DOUBLE_EQ(it.value().get<double>() * u.barsPerUnit,
                                     expected.value().get<double>())
                        << command << " " << key;
                } else if (!it.value().is_array()) {
                    EXPECT_EQ(it.value(), expected.value()) << command << " " << key;
                }
            }
            const ShellRun text = runShell(command);
            // The text form must mention no bar at all and must name the unit asked for.
            EXPECT_EQ(text.out.find(" bar"), std::string::npos) << command << "\n" << text.out;
            EXPECT_NE(text.out.find(u.name), std::string::npos) << command << "\n" << text.out;
        }
    }
    const json rows = runShell("isochore --salinity 10 --th 200 --at 250 300 --pressure-unit MPa --json").json();
    const json rowsInBar = runShell("isochore --salinity 10 --th 200 --at 250 300 --json").json();
    // One row's pressure in MPa, times 10, must equal the same row in bar.
    EXPECT_DOUBLE_EQ(rows["isochore"][1]["p_mpa"].get<double>() * 10,
                     rowsInBar["isochore"][1]["p_bar"].get<double>());
    // Only bar, MPa and kbar are accepted, and any other unit is a usage error.
    const ShellRun wrong = runShell("density 200 50 10 --pressure-unit psi");
    EXPECT_EQ(wrong.status, ShellProgram::wrongUsage);
    EXPECT_NE(wrong.err.find("UNIT must be bar, MPa or kbar: psi"), std::string::npos) << wrong.err;
}

}  // namespace
}  // namespace brinovex
