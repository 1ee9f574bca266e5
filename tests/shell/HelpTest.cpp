// --help as a user reads it: every subcommand listed, every page within 80 columns, and
// every example a page shows answered when run.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "brinovex/ProjectVersion.h"
#include "tests/shell/ShellRun.h"
#include "tests/support/ProgramRun.h"

namespace brinovex {
namespace {

const std::vector<std::string> subcommands = {"density",  "phase",     "boiling", "solubility",
                                              "critical", "vlh",       "surface", "water",
                                              "ice",      "inclusion", "isochore"};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Terminal columns: UTF-8 continuation bytes take none.
std::size_t columns(const std::string& line) {
    return static_cast<std::size_t>(
        std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void expectReadableOnATerminal(const std::string& help, const std::string& page) {
    for (const std::string& line : linesOf(help)) {
        EXPECT_LE(columns(line), 80u) << page << ": " << line;
    }
}

TEST(Help, ListsEverySubcommand) {
    const ShellRun run = runShell("--help");
    EXPECT_EQ(run.status, 0);
    expectReadableOnATerminal(run.out, "brinovex --help");
    for (const std::string& name : subcommands) {
        EXPECT_NE(run.out.find("\n  " + name + " "), std::string::npos) << name;
    }
}

TEST(Help, EverySubcommandsExamplesAreAnswered) {
    for (const std::string& name : subcommands) {
        const ShellRun help = runShell(name + " --help");
        EXPECT_EQ(help.status, 0) << name;
        expectReadableOnATerminal(help.out, name + " --help");
        int examples = 0;
        for (const std::string& line : linesOf(help.out)) {
            if (!line.starts_with("  brinovex ")) continue;
            ++examples;
            const ShellRun run = runShell(line.substr(std::string("  brinovex ").size()));
            EXPECT_EQ(run.status, ShellProgram::answered) << line << "\n" << run.err;
            EXPECT_NE(run.out, "") << line;
        }
        EXPECT_GE(examples, 1) << name << " --help shows no example";
    }
}

// The command itself, as the shell starts it: a negative number as an argument, the answer on
// standard output, a refusal on standard error, and the exit statuses.
TEST(Command, RunsFromTheShell) {
    const std::string brinovex = BRINOVEX_SHELL_PATH;
    const ProgramRun ice = runProgram(brinovex + " ice -3.5 2>/dev/null");
    EXPECT_EQ(ice.status, 0);
    EXPECT_EQ(ice.output, runShell("ice -3.5").out);

    const ProgramRun refused = runProgram(brinovex + " critical 300 2>&1 >/dev/null");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output.rfind("brinovex critical: the critical curve", 0), 0u);

    EXPECT_EQ(runProgram(brinovex + " density 200 500 2>/dev/null").status, 2);
    const ProgramRun version = runProgram(brinovex + " --version");
    EXPECT_EQ(version.output, "brinovex " + std::string(projectVersion) + "\n");
}

}  // namespace
}  // namespace brinovex
