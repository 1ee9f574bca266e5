#include "shell/NumberOption.h"

#include "calculator/NumberText.h"
#include "table/CellRange.h"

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

namespace {

// A range's ends as numbers, low first; or why the text is no range (empty: it is no range at
// all, but perhaps a number).
struct RangeReading {
    std::optional<std::pair<double, double>> ends;
    std::string problem;
};

RangeReading rangeOf(const std::string& text) {
    const auto ends = CellRange::split(text);
    if (!ends) return {};
    const auto low = NumberText::parse(ends->low), high = NumberText::parse(ends->high);
    const std::string quoted = "\"" + NumberText::quoted(text) + "\" ";
    if (!low || !high) return {std::nullopt, quoted + "is not a range of two numbers, low..high"};
    if (*low > *high) {
        return {std::nullopt, quoted + "is a range whose low end " + NumberText::quoted(ends->low) +
                                  " lies above its high end " + NumberText::quoted(ends->high) +
                                  ": write it low..high"};
    }
    return {std::pair{*low, *high}, ""};
}

}  // namespace

CLI::Validator NumberOption::numberOrRange() {
    return CLI::Validator(
        [](const std::string& text) {
            if (CellRange::split(text)) return rangeOf(text).problem;
            return NumberText::parse(text)
                       ? std::string()
                       : "\"" + NumberText::quoted(text) + "\" " + NumberText::refusal(text);
        },
        "", "number or range");
}

CLI::Option* NumberOption::addMeasured(CLI::App& command, const std::string& names,
                                       std::optional<double>& value, Range& range,
                                       const std::string& description,
                                       const std::string& typeName) {
    return command
        .add_option_function<std::string>(
            names,
            [&value, &range](const std::string& text) {
                const RangeReading reading = rangeOf(text);
                if (!reading.ends) {
                    value = NumberText::parse(text);
                    return;
                }
                const auto [low, high] = *reading.ends;
                value = (low + high) / 2;
                if (low == high) value = low;
                if (low < high) range = reading.ends;
            },
            description)
        ->check(numberOrRange())
        ->type_name(typeName);
}

double NumberOption::required(const std::optional<double>& value, const std::string& what) {
    if (!value) throw CLI::ValidationError(what + " is needed");
    return *value;
}

}  // namespace brinovex
