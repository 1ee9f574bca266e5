#pragma once

#include <functional>
#include <string>
#include <vector>

#include "props/PropsOutput.h"

namespace brinovex {

// One model of the property tool: its name, its arguments with their units, a line of
// help, and how to evaluate it once on fresh objects.
struct PropsCommand {
    std::string name;
    std::vector<std::string> arguments;  // with units, e.g. "T_C", "P_bar"
    std::string description;
    std::function<void(const std::vector<double>& values, PropsOutput& out)> run;
};

}  // namespace brinovex
