#pragma once

#include <CLI/CLI.hpp>

#include "api/PressureUnit.h"
#include "shell/Answer.h"

namespace brinovex {

// The subcommands about a brine of given salinity: `density` (with molar volume, enthalpy and
// heat capacity), `phase` (the phases present) and `boiling` (the pressure at which it starts
// to boil). Each puts its answer into `answer` when it is the one chosen.
class BrineCommands {
  public:
    // Pressures are read in `unit` (bar unless the user asked for another).
    static void add(CLI::App& app, Answer& answer, const PressureUnit& unit);
};

}  // namespace brinovex
