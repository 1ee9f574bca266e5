// The built calculator driven through a pipe, as a script or a user at a terminal drives it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "brinovex/ProjectVersion.h"
#include "tests/support/ProgramRun.h"

namespace brinovex {
namespace {

// Each run gets an answer file of its own: test programs run side by side.
ProgramRun runInclusion(const std::string& answers) {
    std::string input = ::testing::TempDir() + "inclusion_answers_XXXXXX";
    const int fd = mkstemp(input.data());
    close(fd);
    std::ofstream(input) << answers;
    const ProgramRun run = runProgram(std::string(BRINOVEX_INCLUSION_PATH) + " < " + input);
    std::remove(input.c_str());
    return run;
}

TEST(InclusionProgram, EndsWithStatusZeroOnEveryRefusal) {
    const struct {
        const char* answers;
        const char* lastLine;
    } cases[] = {
        {"1\n", "Terminating ...\n"},
        {"7\n", "Terminating, please start from the beginning ...\n"},
        {"2\n1\n-21.2\n9\n", "Terminating, please start from the beginning ...\n"},
        {"2\n1\n", "Terminating, please start from the beginning ...\n"},
        {"", "Terminating, please start from the beginning ...\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runInclusion(c.answers);
        EXPECT_EQ(run.status, 0) << c.answers;
        const std::string last = c.lastLine;
        ASSERT_GE(run.output.size(), last.size());
        EXPECT_EQ(run.output.substr(run.output.size() - last.size()), last) << c.answers;
    }
}

TEST(InclusionProgram, ShowsTheSalinityBox) {
    const ProgramRun run = runInclusion("2 1 -21.2 0\n");
    EXPECT_NE(run.output.find("*   Salinity is 23.18 wt.%\t*\n"), std::string::npos);
}

// Help and version print and end; any other argument is refused before the dialogue starts,
// even with answers waiting on standard input, so an argument never becomes an answer.
TEST(InclusionProgram, TakesOnlyHelpOrVersionAsArguments) {
    const std::string program = BRINOVEX_INCLUSION_PATH;
    const std::string answers = "printf '2 2 10 5 200 n\\n' | ";
    const std::string usage = "usage: brinovex_inclusion [--help | --version]\n";
    const std::string version = "brinovex_inclusion " + std::string(projectVersion) + "\n";
    const struct {
        const char* arguments;
        int status;
        std::string out;  // the start of standard output
        std::string err;  // the end of standard error
    } cases[] = {
        {"--help", 0, usage + "\n", ""},
        {"-h", 0, usage + "\n", ""},
        {"--version", 0, version, ""},
        {"2", 2, "", usage},
        {"--version --help", 2, "", usage},
        {"--verbose", 2, "", usage},
        {"''", 2, "", usage},
    };
    for (const auto& c : cases) {
        const ProgramRun out = runProgram(answers + program + " " + c.arguments + " 2>/dev/null");
        const ProgramRun err =
            runProgram(answers + program + " " + c.arguments + " 2>&1 >/dev/null");
        EXPECT_EQ(out.status, c.status) << c.arguments;
        EXPECT_EQ(out.output.rfind(c.out, 0), 0u) << c.arguments << "\n" << out.output;
        EXPECT_EQ(out.output.find("Welcome"), std::string::npos) << c.arguments;
        if (c.status == 0) {
            EXPECT_EQ(err.output, "") << c.arguments;
        } else {
            EXPECT_EQ(out.output, "") << c.arguments;
            EXPECT_TRUE(err.output.ends_with(c.err)) << c.arguments << "\n" << err.output;
        }
    }
    EXPECT_EQ(runProgram(program + " --version").output, version);
}

}  // namespace
}  // namespace brinovex
