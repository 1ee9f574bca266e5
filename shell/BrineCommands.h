#pragma once

#include <CLI/CLI.hpp>

#include "shell/Answer.h"

namespace brinovex {

// The subcommands about a brine of given salinity: `density` (with molar volume, enthalpy and
// heat capacity), `phase` (the phases present) and `boiling` (the pressure at which it starts
// to boil). Each puts its answer into `answer` when it is the one chosen.
class BrineCommands {
  public:
    static void add(CLI::App& app, Answer& answer);
};

}  // namespace brinovex
