// The batch front end and the dialogue answer the same question for the same inclusion:
// every number of an ok row, written as the console writes it, stands in the dialogue's
// output; its isochore and header numbers make exactly the result file the dialogue saves;
// a refused row carries the reason and the orientation numbers the dialogue prints.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "table/BatchRunner.h"
#include "table/RowComputation.h"
#include "table/InclusionTable.h"
#include "api/NumberFormat.h"
#include "dialogue/Dialogue.h"
#include "tests/support/WholeFile.h"

namespace brinovex {
namespace {

namespace fs = std::filesystem;

struct DialogueRun {
    std::string console;
    std::string file;  // result.txt, when saved
};

// The dialogue in a directory of its own, where a save writes result.txt.
DialogueRun runDialogue(const std::string& answers) {
    const fs::path previous = fs::current_path();
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("brinovex_agreement_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
    std::istringstream in(answers);
    std::ostringstream out;
    Dialogue(in, out).run();
    DialogueRun run{out.str(), wholeFile(dir / "result.txt")};
    fs::current_path(previous);
    fs::remove_all(dir);
    return run;
}

struct BatchRow {
    InclusionTable::Row row;
    RowResult result;
};

// One row after the header id,type,tm_ice,salinity,th,mode,tm_halite, on fresh models.
BatchRow runBatch(const std::string& fields) {
    std::istringstream csv("id,type,tm_ice,salinity,th,mode,tm_halite\nA1," + fields + "\n");
    InclusionTable table;
    std::string problem;
    EXPECT_TRUE(InclusionTable::read(csv, table, problem)) << problem;
    EXPECT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].error, "");
    return {table.rows[0], RowComputation::compute(table.rows[0], true)};
}

std::string g(double value, int digits) {
    return NumberFormat::general(value, digits);
}

// The result file the dialogue would write for this result: header and isochore rows.
std::string resultFile(const RowResult& r) {
    const InclusionResult& i = r.outcome.inclusion;
    std::string file =
        "Inclusion data :\nTemperature of total homogenization : " + g(i.t, 6) +
        " C\nPressure of total homogenization    : " + g(i.p, 6) +
        " bar\nSalinity                            : " + g(i.wt, 6) +
        " wt.% NaCl eq.\nDensity                             : " + g(i.rho * 0.001, 6) +
        " g/ccm\n\nIsochore data :\nT [C]\tP[bar]\n";
    for (const RowResult::IsochorePoint& point : r.isochore) {
        file += g(point.t, 6) + "\t" + g(point.p, 6) + "\n";
    }
    return file;
}

struct OkCase {
    const char* name;
    const char* fields;   // type,tm_ice,salinity,th,mode,tm_halite
    const char* answers;  // the same inclusion in the dialogue, up to the save offer
    int digits;           // significant digits of the console on that path
};

void PrintTo(const OkCase& c, std::ostream* os) {
    *os << c.name;
}

class OkRow : public ::testing::TestWithParam<OkCase> {};

TEST_P(OkRow, EqualsTheDialoguesNumbersAndResultFile) {
    const OkCase& c = GetParam();
    const BatchRow batch = runBatch(c.fields);
    const DialogueRun dialogue = runDialogue(std::string(c.answers) + " y result.txt\n");
    const InclusionOutcome& o = batch.result.outcome;
    ASSERT_TRUE(o.ok) << o.refusal;
    ASSERT_FALSE(batch.result.isochore.empty());
    EXPECT_EQ(resultFile(batch.result), dialogue.file);

    const auto shows = [&](const std::string& text) {
        EXPECT_NE(dialogue.console.find(text), std::string::npos) << text;
    };
    const Measurement& m = batch.row.measurement;
    const std::string density = g(o.inclusion.rho * 0.001, c.digits) + " g/ccm";
    if (m.type == Measurement::Type::twoPhase || m.haliteDissolvesFirst()) {
        shows("* The density of the inclusion is " + density);
    } else {
        shows("Inclusion density             = " + density);
    }
    if (m.type == Measurement::Type::twoPhase) {
        shows((m.fromIceMelting ? "*   Salinity is " : "*   Entered a salinity of ") +
              g(o.inclusion.wt, c.digits) + " wt.%");
        shows((m.toVapour ? "* have a salinity of    " : "* a salinity of    ") +
              g(o.coexistingWt, c.digits) + " wt.%");
        shows("* and a density of " + g(o.coexistingRho * 0.001, c.digits) + " g/ccm");
    } else if (m.haliteDissolvesFirst()) {
        shows("* The salinity is                 " + g(o.inclusion.wt, 6) + " wt.%");
    } else {
        shows("\n" + std::to_string(o.iterations) + "\t\t" + g(o.inclusion.p, 6) + "\t\t");
        shows("Isochore leaves liquidus at p = " + g(o.inclusion.p, 6) + "\n");
        shows("Inclusion salinity            = " + g(o.inclusion.wt, 6) + "wt.% NaCl");
        shows("Volume fraction liquid        = " + g(o.liquidFraction, 6) + "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, OkRow,
    ::testing::Values(OkCase{"LiquidFromIceMelting", "LV,-3.5,,150.5,L,", "2 1 -3.5 5 150.5", 4},
                      OkCase{"LiquidEnteredSalinity", "LV,,10,200,L,", "2 2 10 5 200", 5},
                      OkCase{"LiquidAt900OneIsochoreRow", "LV,,40,900,L,", "2 2 40 5 900", 5},
                      OkCase{"VapourEnteredSalinity", "LV,,0.5,430,V,", "2 2 0.5 4 430", 5},
                      OkCase{"VapourFromIceMelting", "LV,0.3,,450,V,", "2 1 0.3 4 450", 4},
                      OkCase{"HaliteDissolvesFirst", "LVH,,,400,,300", "3 1 300 400", 6},
                      OkCase{"HaliteAndBubbleTogether", "LVH,,,350,,350", "3 1 350 350", 6},
                      OkCase{"BubbleVanishesFirst", "LVH,,,200,,350", "3 2 200 350", 6},
                      OkCase{"BubbleFirstOnTheLowThreePhasePressure", "LVH,,,50,,150", "3 2 50 150",
                             6},
                      OkCase{"PureWaterLiquid", "LV,,0,300,L,", "2 2 0 5 300", 5},
                      OkCase{"DiluteLiquid", "LV,,0.01,75,L,", "2 2 0.01 5 75", 5},
                      OkCase{"BubbleFirstSmallGap", "LVH,,,305,,315", "3 2 305 315", 6}),
    [](const ::testing::TestParamInfo<OkCase>& info) { return info.param.name; });

// Numbers that follow `label` in `text`, at each of its occurrences.
std::vector<std::string> numbersAfter(const std::string& text, const std::string& label) {
    std::vector<std::string> numbers;
    for (auto at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) {
        const auto start = at + label.size();
        const auto end = text.find_first_not_of("0123456789.-+enaif", start);
        numbers.push_back(text.substr(start, end - start));
    }
    return numbers;
}

struct RefusedCase {
    const char* name;
    const char* fields;
    const char* answers;
    std::vector<std::pair<const char*, const char*>> numbers;  // console label, reason label
    const char* consoleSays;                                   // the dialogue's words for it
    const char* reasonSays;                                    // the batch reason's
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedRow : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedRow, CarriesTheDialoguesReasonAndNumbers) {
    const RefusedCase& c = GetParam();
    const BatchRow batch = runBatch(c.fields);
    const DialogueRun dialogue = runDialogue(std::string(c.answers) + " n\n");
    ASSERT_FALSE(batch.result.outcome.ok);
    const std::string& reason = batch.result.outcome.refusal;
    EXPECT_TRUE(batch.result.isochore.empty());
    EXPECT_EQ(reason.find('\n'), std::string::npos);
    EXPECT_NE(dialogue.console.find(c.consoleSays), std::string::npos) << dialogue.console;
    EXPECT_NE(reason.find(c.reasonSays), std::string::npos) << reason;
    for (const auto& [consoleLabel, reasonLabel] : c.numbers) {
        const auto printed = numbersAfter(dialogue.console, consoleLabel);
        ASSERT_FALSE(printed.empty()) << consoleLabel;
        EXPECT_EQ(numbersAfter(reason, reasonLabel), printed) << reason;
    }
}

const std::vector<std::pair<const char*, const char*>> criticalNumbers = {
    {"Critical composition : ", "Critical composition: "},
    {"Critical pressure    : ", "critical pressure: "},
    {"Critical density     : ", "critical density: "}};

INSTANTIATE_TEST_SUITE_P(
    EveryRefusal, RefusedRow,
    ::testing::Values(
        RefusedCase{"VapourBelowCriticalTemperature",
                    "LV,-2,,350,V,",
                    "2 1 -2 4 350",
                    {{"Pressure = ", "Pressure = "}, {"Density  = ", "Density = "}},
                    "smaller than the critical temperature of pure H2O",
                    "smaller than the critical temperature of pure H2O"},
        RefusedCase{"VapourHalfDegreeBelowCritical",
                    "LV,,3,373.476,V,",
                    "2 2 3 4 373.476",
                    {{"Pressure = ", "Pressure = "}, {"Density  = ", "Density = "}},
                    "vapor density is not uniquely defined",
                    "vapor density is not uniquely defined"},
        RefusedCase{"VapourAboveCriticalSalinity",
                    "LV,-2,,373.976,V,",
                    "2 1 -2 4 373.976",
                    {{"Sorry, your salinity (", "your salinity ("},
                     criticalNumbers[0],
                     criticalNumbers[1],
                     criticalNumbers[2]},
                    "should rather homogenize to the liquid",
                    "should rather homogenize to the liquid"},
        RefusedCase{"LiquidBelowCriticalSalinity", "LV,,10,900,L,", "2 2 10 5 900", criticalNumbers,
                    "the critical density is probably a good proxy",
                    "the critical density is probably a good proxy"},
        RefusedCase{"LiquidBelowTriplePoint", "LV,,5,0,L,", "2 2 5 5 0", {},
                    "triple point of water (0.01 C)", "triple point of water (0.01 C)"},
        RefusedCase{"IterationBeyondModelRange",
                    "LVH,,,20,,520",
                    "3 2 20 520",
                    {},
                    "at 5000 bar, the upper end of the models' range",
                    "at 5000 bar, the upper end of the models' range"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// The dialogue writes whatever the models give; a row of the table that says ok holds
// finite numbers, so such an inclusion is refused there.
TEST(BelowAbsoluteZero, NeitherFrontEndComputes) {
    std::istringstream csv("id,type,tm_ice,salinity,th,mode,tm_halite\nA1,LV,,10,-1e300,L,\n");
    InclusionTable table;
    std::string problem;
    ASSERT_TRUE(InclusionTable::read(csv, table, problem)) << problem;
    EXPECT_EQ(table.rows[0].error, "column th: -1e300 C lies below absolute zero (-273.15 C)");
    const DialogueRun dialogue = runDialogue("2 2 10 5 -1e300 y result.txt\n");
    EXPECT_NE(dialogue.console.find("(-1e+300 C) lies below absolute zero.\n"), std::string::npos)
        << dialogue.console;
    EXPECT_EQ(dialogue.file, "");
}

}  // namespace
}  // namespace brinovex
