#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace brinovex {

// --help of the shell command: each argument with the kind of value it takes and its line of
// description, nothing more. A value that is both a plain argument (T) and an option (--t) is
// described once, under its plain name; the option refers to it. Which options exclude or
// need which is said in the subcommand's footer and its error messages rather than tagged
// onto every option.
class HelpFormat : public CLI::Formatter {
  public:
    std::string make_option(const CLI::Option* option, bool positional) const override;
    std::string make_option_opts(const CLI::Option* option) const override;
};

}  // namespace brinovex
