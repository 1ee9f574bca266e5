#pragma once

#include <CLI/CLI.hpp>

#include "api/PressureUnit.h"
#include "shell/Answer.h"

namespace brinovex {

// The subcommand `water`: pure water at a temperature and pressure, or boiling at a
// temperature or at a pressure. Puts its answer into `answer` when it is the one chosen.
class WaterCommand {
  public:
    // Pressures are read in `unit` (bar unless the user asked for another).
    static void add(CLI::App& app, Answer& answer, const PressureUnit& unit);
};

}  // namespace brinovex
