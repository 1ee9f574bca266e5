// A broad table of inclusions, each run through the whole dialogue and saved with its
// isochore: the console output and the result file must stay byte for byte what the stored
// copies hold, so that work on the speed of the models cannot move a printed or saved digit.
// The table crosses salinity with homogenization temperature for both homogenization modes,
// takes salinities from ice melting, and runs halite-bearing inclusions in both orders with
// gaps from 1 °C; refusals are part of the table as they come.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "dialogue/Dialogue.h"
#include "tests/support/FreshDirectory.h"
#include "tests/support/GoldenFile.h"

namespace brinovex {
namespace {

std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The console output of one run, then the result file it saved (if any).
std::string run(const std::string& answers) {
    InFreshDirectory here("golden");
    std::istringstream in(answers + " y result.txt\n");
    std::ostringstream out;
    const int status = Dialogue(in, out).run();
    const auto written = here.dir() / "result.txt";
    std::string file =
        std::filesystem::exists(written) ? readWholeFile(written) : std::string("(no file)\n");
    return "status " + std::to_string(status) + "\n" + out.str() + "\n---- result.txt\n" + file;
}

TEST(GoldenOutputs, InclusionsPrintAndSaveTheStoredDigits) {
    GoldenFile golden(std::filesystem::path(BRINOVEX_SOURCE_DIR) /
                      "tests/dialogue/golden/inclusions.txt");
    const auto add = [&](const std::string& answers) { golden.add(answers, run(answers)); };

    // Two-phase, salinity typed in (wt.%), homogenization into the liquid (5) and the vapour (4).
    for (double wt : {0.0, 1e-6, 0.01, 0.5, 2.0, 5.0, 10.0, 15.0, 20.0, 23.2, 26.0}) {
        for (double th : {0.5, 8.0, 25.0, 75.0, 110.6, 150.5, 200.0, 250.0, 300.0, 350.0, 373.5,
                          380.0, 420.0, 500.0, 600.0, 700.0, 800.0}) {
            add("2 2 " + number(wt) + " 5 " + number(th));
        }
    }
    for (double wt : {0.0, 0.01, 0.5, 2.0, 5.0, 26.0}) {
        for (double th : {100.0, 350.0, 373.5, 380.0, 430.0, 500.0, 600.0, 800.0}) {
            add("2 2 " + number(wt) + " 4 " + number(th));
        }
    }
    // Two-phase, salinity from the final ice melting, °C.
    for (double tm : {-0.2, -3.5, -10.0, -19.6, -21.2}) {
        for (double th : {60.0, 150.0, 300.0}) add("2 1 " + number(tm) + " 5 " + number(th));
    }
    // Three-phase, halite dissolving first (then the bubble) and the bubble first (then the
    // halite), with gaps from 1 °C.
    for (double first : {100.0, 200.0, 300.0, 450.0}) {
        for (double gap : {1.0, 5.0, 30.0, 150.0}) {
            add("3 1 " + number(first) + " " + number(first + gap));
        }
    }
    for (double first : {25.0, 100.0, 200.0, 305.0, 400.0}) {
        for (double gap : {1.0, 3.0, 10.0, 40.0, 150.0}) {
            add("3 2 " + number(first) + " " + number(first + gap));
        }
    }
    golden.compare();
}

}  // namespace
}  // namespace brinovex
