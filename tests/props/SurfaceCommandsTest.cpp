// The vapour-liquid surface models of the property tool, run as a user runs them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace brinovex {
namespace {

using Line = PropsLine;

// Each case lists the output names in print order and gives a check value for the first output
// only. Here the tolerance is absolute, unlike the relative ones in the NaCl tests. The reason
// text labels the failure message.
TEST(SurfaceCommands, PrintTheirOutputsInOrder) {
    const struct {
        const char* arguments;
        std::vector<std::string> names;
        double first, tolerance;  // the first output against a check value
        const char* reason;
    } cases[] = {
        {"psatwater 100", {"p", "dpdt"}, 1.01325, 1e-4, "normal boiling point"},
        {"psatwater 373.5", {"p", "dpdt"}, 219.298, 5e-4, "quadratic below the critical point"},
        {"liquidbranch 500 400", {"x", "dxdt"}, 0.232, 5e-4, "check value"},
        {"vaporbranch 500 400", {"x", "dxdt"}, 0.000694, 5e-7, "check value"},
        {"pliquid 500 0.2", {"p"}, 434.0, 0.5, "check value"},
        {"pvapor 500 0.000694", {"p"}, 400.0, 0.1, "vapour of the check value at 400 bar"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runProps(c.arguments);
        const std::vector<Line> lines = propsLines(run.output);
        // A wrong status is reported without stopping the test; a wrong line count stops the whole
        // test before indexing.
        EXPECT_EQ(run.status, 0) << c.arguments;
        ASSERT_EQ(lines.size(), c.names.size()) << c.arguments;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].name, c.names[i]) << c.arguments;
            EXPECT_TRUE(std::isfinite(lines[i].value)) << c.arguments << " " << lines[i].name;
        }
        // The tolerance is absolute. For example, psatwater 100 must print p within 1e-4 of
        // 1.01325 bar, and pvapor must land within 0.1 of 400 bar.
        EXPECT_NEAR(lines[0].value, c.first, c.tolerance) << c.reason << ": " << c.arguments;
    }
}

}  // namespace
}  // namespace brinovex
