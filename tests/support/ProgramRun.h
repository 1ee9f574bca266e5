#pragma once

// Runs a built program of this project through a pipe, as a user or a script runs it.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace brinovex {

struct ProgramRun {
    std::string output;  // standard output (with standard error when asked for)
    int status;          // exit status, -1 when the program did not exit normally
};

inline ProgramRun runProgram(const std::string& command) {
    ProgramRun run{"", -1};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// The property tool with these arguments; its error line too when `withErrors`.
inline ProgramRun runProps(const std::string& arguments, bool withErrors = false) {
    return runProgram(std::string(BRINOVEX_PROPS_PATH) + " " + arguments +
                      (withErrors ? " 2>&1" : ""));
}

struct PropsLine {
    std::string name;
    double value;
};

// The `name = value` lines of the property tool's answer.
inline std::vector<PropsLine> propsLines(const std::string& output) {
    std::vector<PropsLine> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        const auto equals = line.find(" = ");
        if (equals == std::string::npos) continue;
        lines.push_back({line.substr(0, equals), std::strtod(line.c_str() + equals + 3, nullptr)});
    }
    return lines;
}

}  // namespace brinovex
