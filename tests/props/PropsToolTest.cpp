// The property tool's refusals: one line on the error stream, status 2, whatever was typed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "brinovex/ProjectVersion.h"
#include "props/PropsTool.h"

namespace brinovex {
namespace {

// Each case gives the arguments after the program name and the one exact line expected on the
// error stream. Control bytes and non-ASCII bytes appear in that line escaped as \xHH, so a typed
// newline or escape sequence cannot split or redraw it. A number must be read whole: a decimal
// comma, a hex prefix and "nan" are all refused.
TEST(PropsTool, RefusalsStayOneLineWhateverWasTyped) {
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {{},
         "brinovex_props: no model given; usage: brinovex_props MODEL NUMBER... "
         "(brinovex_props --help lists the models)\n"},
        {{"\n"},
         "brinovex_props: unknown model '\\x0a'; usage: brinovex_props MODEL NUMBER... "
         "(brinovex_props --help lists the models)\n"},
        {{"\x1b[2Jvlh"},
         "brinovex_props: unknown model '\\x1b[2Jvlh'; usage: brinovex_props "
         "MODEL NUMBER... (brinovex_props --help lists the models)\n"},
        {{"critical", "45\n0"},
         "brinovex_props: argument T_C '45\\x0a0' is not a number; usage: brinovex_props "
         "critical T_C\n"},
        {{"critical", "\xc3\xa9"},
         "brinovex_props: argument T_C '\\xc3\\xa9' is not a number; usage: brinovex_props "
         "critical T_C\n"},
        // Numbers are read whole, as the console and the batch read them.
        {{"critical", "185,5"},
         "brinovex_props: argument T_C '185,5' is not a number; usage: brinovex_props "
         "critical T_C\n"},
        {{"critical", "0x10"},
         "brinovex_props: argument T_C '0x10' is not a number; usage: brinovex_props "
         "critical T_C\n"},
        {{"critical", "nan"},
         "brinovex_props: argument T_C 'nan' is not a number; usage: brinovex_props "
         "critical T_C\n"},
        {{"critical", "1", "2"},
         "brinovex_props: model 'critical' takes 1 number, got 2; usage: brinovex_props "
         "critical T_C\n"},
    };
    // One tool object serves every case and run is called on a const object, so one refusal cannot
    // affect the next.
    const PropsTool tool;
    for (const auto& c : cases) {
        std::ostringstream out, err;
        // Every refusal returns status 2 and writes nothing to the output stream.
        EXPECT_EQ(tool.run(c.arguments, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), c.line);
    }
}

// The version goes to the output stream with status 0 and nothing on the error stream, unlike the
// refusals above.
TEST(PropsTool, VersionPrintsTheProjectsVersion) {
    std::ostringstream out, err;
    EXPECT_EQ(PropsTool().run({"--version"}, out, err), 0);
    EXPECT_EQ(out.str(), "brinovex_props " + std::string(projectVersion) + "\n");
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace brinovex
