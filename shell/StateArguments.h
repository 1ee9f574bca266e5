#pragma once

#include <CLI/CLI.hpp>
#include <optional>

#include "shell/Answer.h"

namespace brinovex {

// The temperature, pressure and salinity a subcommand is asked at, each given as a plain
// argument in that order (T P S) or as an option (--t, --p, --salinity). A subcommand adds the
// ones it takes; asking for one that was not given is a usage error naming both ways to give it.
class StateArguments {
  public:
    void addTemperature(CLI::App& command, const std::string& description = "temperature, °C");
    void addPressure(CLI::App& command, const std::string& description = "pressure, bar");
    // `plain` false: the salinity as an option only.
    void addSalinity(CLI::App& command, const std::string& description = "salinity, wt.% NaCl",
                     bool plain = true);

    double temperature() const;  // °C
    double pressure() const;     // bar
    double salinity() const;     // wt.% NaCl

    std::optional<double> t;  // °C
    std::optional<double> p;  // bar
    std::optional<double> s;  // wt.% NaCl

    // The question restated in the answer's title, and the numbers given in its JSON object.
    void ask(Answer& answer, const std::string& title) const;
};

}  // namespace brinovex
