#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace brinovex {

// A number on the command line, read by the reader every front end shares, so that the shell
// accepts and refuses the same texts as the console and the batch table: 350, -21.2, 3.5e2;
// not 185,5 nor 18q5. `names` in CLI11's form: "T,--t" is the first positional argument or
// the option --t, "--th" the option only.
class NumberOption {
  public:
    static CLI::Option* add(CLI::App& command, const std::string& names,
                            std::optional<double>& value, const std::string& description,
                            const std::string& typeName);
    // One or more numbers after the option, which may also be repeated.
    static CLI::Option* addList(CLI::App& command, const std::string& names,
                                std::vector<double>& values, const std::string& description,
                                const std::string& typeName);

    // The value of an argument the question cannot do without; a missing one is a usage error
    // (CLI::ValidationError) saying `what` is needed and how to give it.
    static double required(const std::optional<double>& value, const std::string& what);

  private:
    static CLI::Validator number();
};

}  // namespace brinovex
