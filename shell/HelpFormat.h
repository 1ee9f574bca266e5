#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace brinovex {

// --help of the shell command: each option with the kind of value it takes and its line of
// description, nothing more. Which options exclude or need which is said once in the
// subcommand's footer, in words, rather than tagged onto every option.
class HelpFormat : public CLI::Formatter {
  public:
    std::string make_option_opts(const CLI::Option* option) const override;
};

}  // namespace brinovex
