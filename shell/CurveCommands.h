#pragma once

#include <CLI/CLI.hpp>

#include "api/PressureUnit.h"
#include "shell/Answer.h"

namespace brinovex {

// The subcommands about the phase boundaries of H2O-NaCl: `solubility` (the halite liquidus),
// `critical` (the critical curve, at a temperature or for a salinity), `vlh` (the vapour +
// liquid + halite curve) and `surface` (both branches of the vapour-liquid surface). Each puts
// its answer into `answer` when it is the one chosen.
class CurveCommands {
  public:
    // Pressures are read in `unit` (bar unless the user asked for another).
    static void add(CLI::App& app, Answer& answer, const PressureUnit& unit);
};

}  // namespace brinovex
