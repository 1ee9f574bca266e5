// The NaCl end-member and phase-boundary models of the property tool, run as a user runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace brinovex {
namespace {

using Line = PropsLine;

// NaN can never equal a real value, so the loop below detects this marker with isnan and then
// checks only that the printed value is finite.
constexpr double anyFinite = std::numeric_limits<double>::quiet_NaN();
// Relative tolerance: 5e-3 of 322 bar allows 1.61 bar either way.
constexpr double rounded = 5e-3;  // check value published to three significant digits
// A relative tolerance this tight leaves room only for floating-point rounding.
constexpr double exact = 1e-12;

// One expected line of output. The allowed error is relativeTolerance times |expected|, so a
// tolerance of 0, or an expected value of 0 as with x at the critical point, demands exact
// equality.
struct Output {
    const char* name;
    double expected;  // anyFinite where only a finite value is asked for
    double relativeTolerance;
};

// Ideal-gas NaCl vapour at the triple point, 800.7 °C and 0.0005 bar: v = R T / P x 10.
constexpr double vVapTriple = 8.314472 * (800.7 + 273.15) / 0.0005 * 10;  // cm3/mol
// Uses vVapTriple = R T / P, where R = 8.314472 J/(mol K), T = 1073.85 K and P = 0.0005 bar. This
// gives J/bar, and one J/bar is 10 cm3. Dividing 58.443 g/mol by that volume and multiplying by
// 1000 turns g/cm3 into kg/m3.
constexpr double rhoVapTriple = 58.443 / vVapTriple * 1000;               // kg/m3

// Every output in order, each against a check value where one exists, so that a value printed
// under another output's name shows.
TEST(NaClCommands, PrintTheirOutputsInOrder) {
    // Each case pairs a command line with every line it must print, in order. A printed line is
    // matched to its entry by position first and by name second.
    const struct {
        const char* arguments;
        std::vector<Output> outputs;
    } cases[] = {
        {"critical 373.976",
         {{"p", 220.54915, exact}, {"x", 0, 0}, {"dpdt", 2.16164, exact}, {"dxdt", 0, 0}}},
        {"vlh 500",
         {{"tau", 500 / 800.7, exact},
          {"p", 322, rounded},
          {"dpdt", 1.28, rounded},
          {"d2pdt2", anyFinite, 0},
          {"Tmax", 594.6324429298147, 0},
          {"Pmax", 390.1474443379598, 0}}},
        {"halite 25 1",
         {{"rho", 2.16e3, rounded},
          {"v", 27, rounded},
          {"alfa", 0.000116, rounded},
          {"beta", 3.94e-6, rounded},
          {"cp", 880, rounded},
          {"h", -7.66e5, rounded},
          {"dhdp", anyFinite, 0}}},
        {"liquidnacl 900 100",
         {{"v", 38.8, rounded},
          {"rho", 1.51e3, rounded},
          {"dvdt", 0.0148, rounded},
          {"alfa", 0.000382, rounded},
          {"kappa", 3.43e-5, rounded},
          {"cp", 1.18e3, rounded},
          {"h", 6.04e5, rounded},
          {"dhdp", anyFinite, 0}}},
        {"naclvapor 800 1",
         {{"v", 8.92e4, rounded},
          {"rho", 0.655, rounded},
          {"alfa", 0.000932, rounded},
          {"cp", 650, rounded},
          {"h", 5.1e5, rounded},
          {"dhdp", anyFinite, 0}}},
        {"melting 900 1000",
         {{"tMelt", 825, rounded},
          {"pMelt", 4.02e3, rounded},
          {"dvMelt", 6.32, rounded},
          {"vLiqMelt", 36.8, rounded},
          {"vLiqPMelt", 35.6, rounded},
          {"dhMelt", 4.78e5, rounded},
          {"hLiqMelt", 5.49e5, rounded},
          {"dvLiqdpMelt", -0.000546, rounded}}},
        {"boiling 800.7",
         {{"pBoil", 0.0005, exact},
          {"dpdt", 9.4e-6, rounded},
          {"vLiq", 37.4, rounded},
          {"rhoLiq", 1.56e3, rounded},
          {"vVap", vVapTriple, 1e-9},
          {"rhoVap", rhoVapTriple, 1e-9},
          {"hLiq", 481803, rounded},
          {"hVap", 5.1e5, rounded},
          {"cpLiq", 1206.21, rounded},
          {"cpVap", 650, rounded},
          {"dv", vVapTriple, 1e-6},
          {"dh", anyFinite, 0}}},
        {"sublimation 800.7",
         {{"pSubl", 0.0005, exact},
          {"dpdt", 1.18e-5, rounded},
          {"vHal", 30.6, rounded},
          {"rhoHal", 1.91e3, rounded},
          {"vVap", vVapTriple, 1e-9},
          {"rhoVap", rhoVapTriple, 1e-9},
          {"hHal", anyFinite, 0},
          {"hVap", 5.1e5, rounded},
          {"cpHal", 1148.81, rounded},
          {"cpVap", 650, rounded},
          {"dh", 5.1e5, rounded},
          {"dv", vVapTriple, 1e-6}}},
        {"liquidus 25 1",
         {{"x", 0.0998, rounded},
          {"dxdt", 5.39e-5, rounded},
          {"dxdp", 2.99e-6, rounded},
          {"v", 18.4, rounded},
          {"dvdt", anyFinite, 0},
          {"dvdp", anyFinite, 0},
          {"rho", 1.2, rounded},
          {"h", 1.69e5, rounded},
          {"cp", 3.17e3, rounded}}},
        {"hsvapor 500 300", {{"x", 0.000144, rounded}, {"dxdt", -2.32e-6, rounded}}},
    };
    // Each case is a fresh run of the tool with that argument line.
    for (const auto& c : cases) {
        const ProgramRun run = runProps(c.arguments);
        const std::vector<Line> lines = propsLines(run.output);
        // The status check does not stop the case, so a wrong status is reported together with any
        // wrong values.
        EXPECT_EQ(run.status, 0) << c.arguments;
        // A count mismatch ends the whole test rather than just this case, because the index loop
        // would otherwise read past the shorter list.
        ASSERT_EQ(lines.size(), c.outputs.size()) << c.arguments;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Output& expected = c.outputs[i];
            EXPECT_EQ(lines[i].name, expected.name) << c.arguments;
            EXPECT_TRUE(std::isfinite(lines[i].value)) << c.arguments << " " << lines[i].name;
            // For a NaN marker, the finiteness check above is the whole check.
            if (std::isnan(expected.expected)) continue;
            // The allowed error scales with the check value. For example, h = -7.66e5 J/kg with
            // rounded allows about 3830 J/kg.
            EXPECT_NEAR(lines[i].value, expected.expected,
                        expected.relativeTolerance * std::fabs(expected.expected))
                << c.arguments << " " << lines[i].name;
        }
    }
}

}  // namespace
}  // namespace brinovex
