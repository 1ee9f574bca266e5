#include "shell/HelpFormat.h"

#include <sstream>

namespace brinovex {

std::string HelpFormat::make_option(const CLI::Option* option, bool positional) const {
    const bool both = option->get_positional() && option->nonpositional();
    const std::string name = positional
                                 ? option->get_name(true)
                                 : make_option_name(option, false) + make_option_opts(option);
    const std::string description =
        both && !positional ? "the same as " + option->get_name(true) : make_option_desc(option);
    std::ostringstream out;
    CLI::detail::format_help(out, name, description, get_column_width());
    return out.str();
}

std::string HelpFormat::make_option_opts(const CLI::Option* option) const {
    if (option->get_type_size() == 0 || option->get_type_name().empty()) return "";
    std::string opts = " " + get_label(option->get_type_name());
    if (option->get_expected_max() > 1) opts += " ...";
    return opts;
}

}  // namespace brinovex
