#pragma once

// The shell command run in this process, as `brinovex ARGUMENTS` would run it.
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "shell/ShellProgram.h"

namespace brinovex {

struct ShellRun {
    std::string out;
    std::string err;
    int status;

    nlohmann::json json() const { return nlohmann::json::parse(out); }
};

// Arguments separated by blanks, none of them quoted.
inline ShellRun runShell(const std::string& arguments) {
    std::istringstream words(arguments);
    std::vector<std::string> argv;
    for (std::string word; words >> word;) argv.push_back(word);
    std::ostringstream out, err;
    const int status = ShellProgram::run(argv, out, err);
    return {out.str(), err.str(), status};
}

}  // namespace brinovex
