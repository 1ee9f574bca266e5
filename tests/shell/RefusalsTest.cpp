// A question without an answer: the layer's reason on standard error and status 1, or with
// --json the object {"refusal": reason} on standard output. Wrong arguments: CLI11's message
// on standard error and status 2, whether --json was asked for or not.
#include <gtest/gtest.h>

#include "tests/shell/ShellRun.h"

namespace brinovex {
namespace {

struct Refused {
    std::string arguments;
    std::string reason;  // the layer's reason, in full or its start
};

const Refused refusals[] = {
    {"density 200 -500 10", "pressure -500 bar is not above 0"},
    {"density -300 500 10", "temperature -300 C lies below absolute zero"},
    {"density 3000 500 10",
     "at 3000 C and 500 bar the vapour-liquid surface gives a liquid of 103.976 wt.% NaCl and a "
     "vapour of no number, no salinities"},
    // Far beyond the pressures the halite liquidus was fitted to, its salinity leaves 0 to 100
    // wt.%, and with it the phase field of every brine.
    {"density 200 50000 10",
     "the halite liquidus, fitted up to 5000 bar, gives no salinity at 200 C and 50000 bar "
     "(-862.313 wt.% NaCl)"},
    {"phase 0 20000 0",
     "the halite liquidus, fitted up to 5000 bar, gives no salinity at 0 C and 20000 bar "
     "(-8.06622 wt.% NaCl)"},
    {"solubility 300 100000",
     "the halite liquidus, fitted up to 5000 bar, gives no salinity at 300 C and 100000 bar "
     "(180.313 wt.% NaCl)"},
    // Above the melting point of halite the vapour-liquid surface starts at the boiling
    // pressure of liquid NaCl; just above it the vapour branch passes pure NaCl, and there the
    // volume model makes salty vapours as dense as liquids.
    {"surface 801 0.0001", "at 801 C liquid and vapour coexist from 0.000502828 to 1561.82 bar"},
    {"surface 1000 0.013",
     "at 1000 C and 0.013 bar the vapour-liquid surface gives a liquid of 100 wt.% NaCl and a "
     "vapour of 105.549 wt.% NaCl, no salinities, so near the boiling pressure of liquid NaCl "
     "(0.0118005 bar)"},
    {"density 900 0.01 10",
     "the volume model gives a vapour of 10 wt.% NaCl at 900 C and 0.01 bar a density of "
     "0.132148 g/cm3 (PV/RT 1.50148e-05), a liquid's: no vapour is that dense"},
    // Pressures in a reason are in the unit the user works in.
    {"water 200 -5 --pressure-unit MPa", "pressure -5 MPa is not above 0"},
    {"water 200 4000 --pressure-unit MPa",
     "water at 200 C and 4000 MPa is ice, on its saturation curve, or outside the equation of "
     "state's range (260 to 2500 K, up to 3000 MPa)"},
    {"water --p 30 --pressure-unit MPa",
     "water boils only between its triple-point pressure (0.000612 MPa) and its critical "
     "pressure (22.0549 MPa)"},
    {"surface 500 4 --pressure-unit MPa",
     "at 500 C liquid and vapour coexist from 32.2003 to 58.101 MPa"},
    {"boiling 250 40 --pressure-unit kbar",
     "a brine of 40 wt.% NaCl is halite-saturated up to about 328.355 C: at 250 C it holds "
     "halite, and its liquid (34.3796 wt.%) boils with it at the vapour + liquid + halite "
     "pressure, 0.0284727 kbar"},
    {"solubility 900 10 --pressure-unit MPa", "halite melts at 803.173 C at 10 MPa"},
    {"solubility 20 20 --pressure-unit kbar",
     "the halite liquidus, fitted up to 5 kbar, gives no salinity at 20 C and 20 kbar"},
    {"phase 200 500 120", "salinity 120 wt.% lies outside 0 to 100 wt.%"},
    {"boiling 450 1", "at 450 C a brine boils only above the critical salinity, "},
    {"critical 300", "the critical curve of H2O-NaCl runs from the critical point of water"},
    {"critical 15",
     "the critical curve of H2O-NaCl runs from the critical point of water (373.976 C) upward; "
     "its fit ends at 1000 C; for the critical point of a brine of 15 wt.% NaCl: brinovex "
     "critical --salinity 15"},
    {"ice -25", "the final ice melting at -25 C lies below the eutectic of H2O-NaCl (-21.2 C)"},
    {"hydrohalite 0.5", "the final hydrohalite melting at 0.5 C lies outside the range"},
    {"hydrohalite -21.3", "the final hydrohalite melting at -21.3 C lies outside the range"},
    {"inclusion --tm-ice -22 --th 150", "the final ice melting at -22 C lies below the eutectic"},
    {"critical --salinity 60", "a salinity of 60 wt.% is critical only above 1000 C"},
    {"surface 500 40", "at 500 C liquid and vapour coexist from 322.003 to 581.01 bar"},
    {"vlh 900", "the vapour + liquid + halite curve ends at the triple point of NaCl (800.7 C)"},
    {"water 500", "water boils only between its triple point (0.01 C)"},
    {"water --p 300", "water boils only between its triple-point pressure"},
    {"inclusion --salinity 10 --th 300 --mode V",
     "the temperature is smaller than the critical temperature of pure H2O."},
    {"inclusion --tm-halite 400 --th 200 --th-sd 1",
     "no meaningful pressure for total homogenization could be found: "},
    // Beyond the reach of a branch, the melting of halite or the critical curve: the end of a
    // search's range is no answer.
    {"boiling 250 40",
     "a brine of 40 wt.% NaCl is halite-saturated up to about 328.355 C: at 250 C it holds "
     "halite, and its liquid (34.3796 wt.%) boils with it at the vapour + liquid + halite "
     "pressure, 28.4727 bar"},
    {"inclusion --salinity 60 --th 300",
     "a liquid of 60 wt.% NaCl is halite-saturated up to about 500.69 C: the inclusion holds "
     "halite at Th (at 300 C the liquid saturated with halite on the vapor + liquid + halite "
     "curve holds 37.72 wt.% NaCl, at 60.471 bar) - enter it as three-phase with its halite "
     "dissolution temperature"},
    {"inclusion --salinity 0.001 --th 400 --mode V",
     "a vapor of 0.001 wt.% NaCl is more dilute than any vapor that coexists with liquid at 400 "
     "C (at least 0.010782 wt.% NaCl, at 176.13 bar, the vapor of the vapor + liquid + halite "
     "curve): such a vapor meets halite, not liquid, at Th"},
    {"inclusion --salinity 0.01 --th 900 --mode V",
     "a vapor of 0.01 wt.% NaCl is more dilute than any vapor that coexists with liquid at 900 "
     "C (at least 0.036069 wt.% NaCl, at 81.954 bar): no liquid coexists with such a vapor at "
     "Th"},
    {"inclusion --tm-halite 1 --th 800",
     "your salinity (26.2802wt.%) is not higher than the critical salinity at the temperature "
     "you entered, so it cannot homogenize to the liquid there."},
    {"inclusion --tm-halite 820 --th 850",
     "halite dissolving at 820 C: halite coexists with vapor and liquid only up to the triple "
     "point of NaCl (800.7 C), where it melts"},
    {"inclusion --tm-halite 900 --th 850",
     "no meaningful pressure for total homogenization could be found: the vapor cannot "
     "disappear from vapor + liquid + halite at 850 C"},
    {"inclusion --salinity 0 --th 0.005 --mode V",
     "the models describe liquid and vapor of H2O-NaCl together only from the triple point of "
     "water (0.01 C) upward; the liquid disappearing at 0.005 C lies below it"},
    {"solubility 900 100", "halite melts at 803.173 C at 100 bar"},
    {"isochore --salinity 10 --th 200 --at 150",
     "150 C lies below the homogenization temperature (200 C)"},
    {"isochore --salinity 10 --th 200 --at 300 500",
     "the isochore passes 5000 bar, the end of its range, below 500 C"},
    {"isochore --salinity 10 --th 200 --pressure 10",
     "10 bar lies below the homogenization pressure (14.5082 bar)"},
};

void PrintTo(const Refused& r, std::ostream* out) {
    *out << "brinovex " << r.arguments;
}

class Refusals : public ::testing::TestWithParam<Refused> {};

TEST_P(Refusals, GiveTheReasonAndStatusOne) {
    const Refused& r = GetParam();
    const ShellRun text = runShell(r.arguments);
    EXPECT_EQ(text.status, ShellProgram::refused);
    EXPECT_EQ(text.out, "");
    const std::string command = r.arguments.substr(0, r.arguments.find(' '));
    ASSERT_EQ(text.err.rfind("brinovex " + command + ": " + r.reason, 0), 0u) << text.err;
    EXPECT_EQ(text.err.back(), '\n');

    const ShellRun json = runShell(r.arguments + " --json");
    EXPECT_EQ(runShell("--json " + r.arguments).out, json.out);
    EXPECT_EQ(json.status, ShellProgram::refused);
    EXPECT_EQ(json.err, "");
    const nlohmann::json object = json.json();
    EXPECT_EQ(object.size(), 1u) << json.out;
    EXPECT_EQ(object["refusal"].get<std::string>() + "\n",
              text.err.substr(("brinovex " + command + ": ").size()));
}

INSTANTIATE_TEST_SUITE_P(Layer, Refusals, ::testing::ValuesIn(refusals));

const Refused usageErrors[] = {
    {"", "A subcommand is required"},
    {"viscosity 200 500 10", "There is no subcommand viscosity.\n"},
    {"--json", "A subcommand is required"},
    {"density 200 500", "a salinity (S or --salinity) is needed"},
    {"density 200 500 10 4", "The following argument was not expected: 4"},
    {"density 200 5x00 10", "--p: \"5x00\" is not a number"},
    {"density 200 1e-400 10",
     "--p: \"1e-400\" is a number too small to compute with (it would read as 0)"},
    {"density 185,5 500 10", "--t: \"185,5\" is not a number"},
    {"density nan 500 10", "--t: \"nan\" is not a number"},
    {"density 0x10 500 10", "--t: \"0x10\" is not a number"},
    {"critical", "a temperature (T or --t) is needed"},
    {"critical 450 --salinity 3", "give a temperature or a salinity, not both"},
    {"water", "a temperature (T or --t), a pressure (--p) or both are needed"},
    {"ice", "a final ice-melting temperature (TM) is needed"},
    {"isochore --salinity 10",
     "a homogenization temperature (--th), or the vapour's volume (--vapour-vol-pct) is needed"},
    {"isochore --th 200", "a salinity (--salinity) or a final ice- or hydrohalite-melting temperature"},
    {"isochore --salinity 10 --tm-ice -3 --th 200", "--salinity excludes --tm-ice"},
    {"isochore --tm-halite 300 --th 400 --mode V", "--mode excludes --tm-halite"},
    {"isochore --salinity 10 --th 200 --mode X", "--mode: X not in {L,V}"},
    {"isochore --salinity 10 --th 200 --step 0", "--step: \"0\" is not a whole number of 1"},
    {"isochore --salinity 10 --th 200 --at 300 --pressure 2000", "--at excludes --pressure"},
    {"inclusion --salinity 10 --th 200 --th-sd -1", "--th-sd is negative"},
    {"inclusion --salinity 10 --th 200 --tm-ice-sd 1", "--tm-ice-sd requires --tm-ice"},
    {"inclusion --salinity 10 --th 160..150",
     "--th: \"160..150\" is a range whose low end 160 lies above its high end 150: write it "
     "low..high"},
    {"inclusion --salinity 10 --th 150..x", "--th: \"150..x\" is not a range of two numbers"},
    {"inclusion --salinity 10 --th 150..160 --th-sd 1",
     "--th is a range, read as uniform over it, and --th-sd gives a standard deviation too"},
    {"inclusion --salinity 10 --th 150..160 --trap-t 300..320 --trap-t-sd 5",
     "--trap-t is a range, read as uniform over it, and --trap-t-sd gives"},
    {"density 200 500..600 10", "--p: \"500..600\" is not a number"},
};

class UsageErrors : public ::testing::TestWithParam<Refused> {};

TEST_P(UsageErrors, SayWhatIsWrongWithStatusTwo) {
    for (const char* json : {"", " --json"}) {
        const Refused& r = GetParam();
        const ShellRun run = runShell(r.arguments + json);
        EXPECT_EQ(run.status, ShellProgram::wrongUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(r.reason, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Run with --help for more information."), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, UsageErrors, ::testing::ValuesIn(usageErrors));

}  // namespace
}  // namespace brinovex
