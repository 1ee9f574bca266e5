#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "props/PropsCommand.h"

namespace brinovex {

// brinovex_props MODEL NUMBER...: evaluates one model once on fresh objects and prints every
// output as `name = value`. Runs on any pair of streams and returns the exit status: 0 on
// success, 2 for a wrong model, a wrong count of numbers or an argument that is not a number.
class PropsTool {
  public:
    PropsTool();

    int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) const;

  private:
    void printHelp(std::ostream& out) const;

    std::vector<PropsCommand> commands_;
};

}  // namespace brinovex
