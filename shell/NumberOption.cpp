#include "shell/NumberOption.h"

#include "calculator/NumberText.h"
#include "table/CellRange.h"

namespace brinovex {

namespace {

// A number as NumberText reads it, with the minus sign as papers typeset it (U+2212, −3.5)
// read as the hyphen-minus, as the table readers read it: a value pasted from a paper.
std::optional<double> numberIn(std::string text) {
    static const std::string minus = "\u2212";
    for (std::size_t at = text.find(minus); at != std::string::npos; at = text.find(minus, at)) {
        text.replace(at, minus.size(), "-");
    }
    return NumberText::parse(text);
}

}  // namespace

CLI::Validator NumberOption::number() {
    return CLI::Validator(
        [](const std::string& text) {
            return numberIn(text)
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
            names, [&value](const std::string& text) { value = numberIn(text); },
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
                for (const std::string& text : texts) values.push_back(*numberIn(text));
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
    const auto low = numberIn(ends->low), high = numberIn(ends->high);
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
            return numberIn(text)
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
                    value = numberIn(text);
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
