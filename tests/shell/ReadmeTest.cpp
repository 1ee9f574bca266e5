// The README's sections on the shell command, on basinal brines and on phase volume
// fractions show what the command prints: every `$ brinovex ...` line of their examples is
// run, and its output (standard output, then standard error) must be the lines that follow it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/shell/ShellRun.h"

namespace brinovex {
namespace {

std::string readmeSection(const std::string& heading) {
    std::ifstream in(std::string(BRINOVEX_SOURCE_DIR) + "/README.md");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const auto start = readme.find("\n" + heading + "\n");
    if (start == std::string::npos) return "";
    const auto end = readme.find("\n## ", start + 1);
    return readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(Readme, ShellExamplesShowWhatTheCommandPrints) {
    std::string section;
    for (const char* heading :
         {"## Quick numbers from the shell: brinovex", "## Basinal brines: H2O–NaCl–CaCl2",
          "## Phase volume fractions"}) {
        const std::string text = readmeSection(heading);
        ASSERT_NE(text, "") << "no section " << heading << " in README.md";
        section += text;
    }
    std::istringstream lines(section);
    int examples = 0;
    bool inBlock = false;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with("```")) inBlock = !inBlock;
        while (inBlock && line.starts_with("$ brinovex ")) {
            ++examples;
            const std::string arguments = line.substr(11);
            std::string shown;
            while (std::getline(lines, line) && !line.starts_with("$ ") &&
                   !line.starts_with("```")) {
                shown += line + "\n";
            }
            if (line.starts_with("```")) inBlock = false;
            const ShellRun run = runShell(arguments);
            EXPECT_EQ(run.out + run.err, shown) << "$ brinovex " << arguments;
        }
    }
    EXPECT_GE(examples, 10);
}

}  // namespace
}  // namespace brinovex
