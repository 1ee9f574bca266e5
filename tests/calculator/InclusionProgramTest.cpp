// The built calculator driven through a pipe, as a script or a user at a terminal drives it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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

}  // namespace
}  // namespace brinovex
