#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace brinovex {

// brinovex SUBCOMMAND ARGUMENTS...: one quick number (or a few) from the user-level layer, in
// °C, bar, wt.% NaCl and g/cm3, printed for a person or, with --json, as one JSON object.
// Runs on any pair of streams and returns the exit status.
class ShellProgram {
  public:
    static constexpr int answered = 0;
    static constexpr int refused = 1;     // the question has no answer; the reason says why
    static constexpr int wrongUsage = 2;  // no subcommand, a wrong option, not a number

    static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

}  // namespace brinovex
