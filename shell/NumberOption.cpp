#include "shell/NumberOption.h"

#include "calculator/NumberText.h"

namespace brinovex {

CLI::Validator NumberOption::number() {
    return CLI::Validator(
        [](const std::string& text) {
            return NumberText::parse(text)
                       ? std::string()
                       : "\"" + NumberText::quoted(text) + "\" " + NumberText::refusal(text);
        },
        "", "number");
}

CLI::Option* NumberOption::add(CLI::App& command, const std::string& names,
                               std::optional<double>& value, const std::string& description,
                               const std::string& typeName) {
    return command
        .add_option_function<std::string>(
            names, [&value](const std::string& text) { value = NumberText::parse(text); },
            description)
        ->check(number())
        ->type_name(typeName);
}

CLI::Option* NumberOption::addList(CLI::App& command, const std::string& names,
                                   std::vector<double>& values, const std::string& description,
                                   const std::string& typeName) {
    return command
        .add_option_function<std::vector<std::string>>(
            names,
            [&values](const std::vector<std::string>& texts) {
                for (const std::string& text : texts) values.push_back(*NumberText::parse(text));
            },
            description)
        ->check(number())
        ->type_name(typeName)
        ->expected(1, CLI::detail::expected_max_vector_size);
}

double NumberOption::required(const std::optional<double>& value, const std::string& what) {
    if (!value) throw CLI::ValidationError(what + " is needed");
    return *value;
}

}  // namespace brinovex
