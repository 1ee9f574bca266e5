#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "api/PressureUnit.h"
#include "shell/Answer.h"

namespace brinovex {

// The temperature, pressure and salinity a subcommand is asked at, each given as a plain
// argument in that order (T P S) or as an option (--t, --p, --salinity). Asking for one that
// was not given is a usage error naming both ways to give it.
class StateArguments {
  public:
    // A subcommand asked at some of T, P and S.
    struct Command {
        std::string name;
        std::string description;  // one line, for brinovex --help
        // The arguments it takes, in order: 'T', 'P', 'S' (also plain) or 's' (--salinity only).
        std::string arguments;
        std::string footer;  // what it answers, and an example, for its --help
        Answer (*answer)(const StateArguments& in);
    };

    // Each command as a subcommand of `app` that puts its answer into `answer` when chosen.
    // Pressures are read in `unit`.
    static void add(CLI::App& app, Answer& answer, const PressureUnit& unit,
                    const std::vector<Command>& commands);

    double temperature() const;  // °C
    double pressure() const;     // bar, whatever the unit it was given in
    // The pressure as given, with its unit: "50 MPa".
    std::string pressureShown() const;
    double salinity() const;     // wt.% NaCl

    std::optional<double> t;  // °C
    std::optional<double> p;  // in `unit`, as given
    const PressureUnit* unit = nullptr;
    std::optional<double> s;  // wt.% NaCl

    // The question restated in the answer's title, and the numbers given in its JSON object.
    void ask(Answer& answer, const std::string& title) const;
};

}  // namespace brinovex
