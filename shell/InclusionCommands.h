#pragma once

#include <CLI/CLI.hpp>

#include "api/PressureUnit.h"
#include "shell/Answer.h"

namespace brinovex {

// The subcommands about one measured inclusion: `ice` (the salinity from the final ice
// melting), `inclusion` (its whole calculation, as a row of the batch table) and `isochore`
// (its isochore, or where it meets a temperature or a pressure). Each puts its answer into
// `answer` when it is the one chosen.
class InclusionCommands {
  public:
    // Pressures are read in `unit` (bar unless the user asked for another).
    static void add(CLI::App& app, Answer& answer, const PressureUnit& unit);
};

}  // namespace brinovex
