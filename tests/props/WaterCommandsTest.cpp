// The water models of the property tool, run as a user runs them.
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

using PropsRun = ProgramRun;
using Line = PropsLine;

// Every run in this file goes through this wrapper, and the refusal test below looks for usage
// text in run.output, so whatever this flag selects must leave that text there.
PropsRun runProps(const std::string& arguments) {
    return brinovex::runProps(arguments, true);
}

std::vector<Line> linesOf(const std::string& output) {
    return propsLines(output);
}

// NaN as expected value means only finiteness is checked; see the isnan branch in the test loop.
constexpr double kAnyFinite = std::numeric_limits<double>::quiet_NaN();

// The name is a std::string because the saturated and water outputs build their names by
// concatenation.
struct Output {
    std::string name;
    double expected;   // kAnyFinite where only a finite value is asked for
    double tolerance;  // relative
};

// Gives the 14 lines common to stateTp and stateTd. error must be exactly 0, and phase and T must
// match exactly. d and p must fall within 1e-4 relative, and the rest need only be finite.
std::vector<Output> stateOutputs(double T, double d, double p, int phase) {
    std::vector<Output> outputs = {
        {"error", 0, 0},
        {"phase", double(phase), 0},
        {"T", T, 0},
        {"d", d, 1e-4},
        {"p", p, 1e-4},
        {"f", kAnyFinite, 0},
        {"g", kAnyFinite, 0},
        {"s", kAnyFinite, 0},
        {"u", kAnyFinite, 0},
        {"h", kAnyFinite, 0},
        {"cv", kAnyFinite, 0},
        {"cp", kAnyFinite, 0},
        {"dp.byT", kAnyFinite, 0},
        {"dp.byD", kAnyFinite, 0},
    };
    return outputs;
}

// Gives a liquid block and then a vapour block of 7 lines each, 14 in all, with every name
// prefixed "liq." or "vap.". T must match within 1e-6, d within 1e-3 and p within 1e-4, all
// relative.
std::vector<Output> saturatedOutputs(double T, double p, double dLiq, double dVap) {
    std::vector<Output> outputs;
    for (const auto& [phase, d] : {std::pair{"liq.", dLiq}, std::pair{"vap.", dVap}}) {
        const std::string prefix = phase;
        outputs.push_back({prefix + "error", 0, 0});
        outputs.push_back({prefix + "T", T, 1e-6});
        outputs.push_back({prefix + "d", d, 1e-3});
        outputs.push_back({prefix + "p", p, 1e-4});
        outputs.push_back({prefix + "h", kAnyFinite, 0});
        outputs.push_back({prefix + "s", kAnyFinite, 0});
        outputs.push_back({prefix + "cp", kAnyFinite, 0});
    }
    return outputs;
}

// Gives 5 leading lines and then 12 records of 6 fields each, 77 lines in all. The records come in
// the listed order, each with its fields T, d, p, h, cp, error.
std::vector<Output> waterOutputs() {
    std::vector<Output> outputs = {{"t", 25, 0},
                                   {"p", 1, 0},
                                   {"dvdp", -8.17e-09, 1e-3},
                                   {"beta", kAnyFinite, 0},
                                   {"dvdt", 0.00469, 2e-3}};
    for (const char* record :
         {"base", "pPlus", "tPlus", "tMinus", "satLiqT", "satVapT", "satLiqTPlus", "satVapTPlus",
          "satLiqTMinus", "satVapTMinus", "satLiqP", "satVapP"}) {
        for (const char* field : {"T", "d", "p", "h", "cp", "error"}) {
            outputs.push_back({std::string(record) + "." + field, kAnyFinite, 0});
        }
    }
    // Index 5 is the first record field, base.T, because the 5 leading lines occupy indices 0 to
    // 4. 25 °C + 273.15 = 298.15 K, and the tolerance stays 0, so the match must be exact.
    outputs[5].expected = 298.15;  // base.T
    // The whole entry is replaced so that a tolerance comes with the density.
    outputs[6] = {"base.d", 997.06, 1e-5};
    // The last pushed entry is the error field of the last record, satVapP.
    outputs.back().expected = 0;  // satVapP.error
    return outputs;
}

// Every output in order, against a check value where one exists (steam-table values to
// the digits given), so that a value printed under another output's name shows.
TEST(WaterCommands, PrintTheirOutputsInOrder) {
    // At 500 K and 500 kg/m3 the state is phase 2, and stateTd prints three quality lines after
    // the 14 common ones.
    std::vector<Output> stateTd = stateOutputs(500, 500, 2.6373e6, 2);
    stateTd.push_back({"x", kAnyFinite, 0});
    stateTd.push_back({"dx.byT", kAnyFinite, 0});
    stateTd.push_back({"dx.byD", kAnyFinite, 0});
    const struct {
        const char* arguments;
        std::vector<Output> outputs;
    } cases[] = {
        {"stateTp 300 1e5", stateOutputs(300, 996.57, 1e5, 1)},
        {"stateTd 500 500", stateTd},
        {"satT 473.15", saturatedOutputs(473.15, 1.5536e6, 864.74, 7.8542)},
        {"satP 101322", saturatedOutputs(373.15, 101322, 958.39, 0.5975)},
        {"water 25 1", waterOutputs()},
    };
    // Every case runs under a trace of its command line, so failures name it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const PropsRun run = runProps(c.arguments);
        EXPECT_EQ(run.status, 0);
        const std::vector<Line> lines = linesOf(run.output);
        // On a count mismatch the whole output is printed, since the names cannot be paired by
        // index.
        ASSERT_EQ(lines.size(), c.outputs.size()) << run.output;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Output& expected = c.outputs[i];
            EXPECT_EQ(lines[i].name, expected.name);
            if (std::isnan(expected.expected)) {
                EXPECT_TRUE(std::isfinite(lines[i].value)) << expected.name;
            } else {
                // The tolerance is relative to |expected|, so a tolerance of 0 demands an exact
                // match, as for error, phase and T.
                EXPECT_NEAR(lines[i].value, expected.expected,
                            expected.tolerance * std::fabs(expected.expected))
                    << expected.name;
            }
        }
    }
}

// 17 significant digits: the printed density reads back to the same double.
TEST(WaterCommands, PrintsEveryDigit) {
    // Matching a substring checks the first 13 significant digits of the 17 printed.
    const PropsRun run = runProps("stateTp 300 1e5");
    EXPECT_NE(run.output.find("d = 996.5668339066"), std::string::npos) << run.output;
}

// Each case has too few, too many or an unreadable argument. The run must exit with status 2 and
// show that model's own usage line.
TEST(WaterCommands, RefuseWrongArguments) {
    const struct {
        const char* arguments;
        const char* usage;
    } cases[] = {
        {"satT", "usage: brinovex_props satT T_K"},
        {"water 25", "usage: brinovex_props water T_C P_bar"},
        {"stateTp 300 1bar", "usage: brinovex_props stateTp T_K p_Pa"},
        {"stateTd 500 500 1", "usage: brinovex_props stateTd T_K d_kgm3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const PropsRun run = runProps(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.output.find(c.usage), std::string::npos) << run.output;
    }
}

// The help text lists each water model with its argument names and units.
TEST(WaterCommands, HelpListsTheWaterModels) {
    const PropsRun run = runProps("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* line :
         {"stateTp T_K p_Pa", "stateTd T_K d_kgm3", "satT T_K", "satP p_Pa", "water T_C P_bar"}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace brinovex
