#include "shell/HelpFormat.h"

namespace brinovex {

std::string HelpFormat::make_option_opts(const CLI::Option* option) const {
    if (option->get_type_size() == 0 || option->get_type_name().empty()) return "";
    std::string opts = " " + get_label(option->get_type_name());
    if (option->get_expected_max() > 1) opts += " ...";
    return opts;
}

}  // namespace brinovex
