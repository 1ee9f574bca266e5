#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/Measurement.h"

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

    // A measurement: a number, or a range low..high read as uniform over it (CellRange), as a
    // table's cell may give one; `value` is then the range's middle and `range` its ends. A
    // range whose ends are equal is that value; one that runs from high to low is refused.
    using Range = std::optional<std::pair<double, double>>;
    static CLI::Option* addMeasured(CLI::App& command, const std::string& names,
                                    std::optional<double>& value, Range& range,
                                    const std::string& description, const std::string& typeName);
    // A measurement's range into `m` (Measurement::setRange), in bar by `toBar` for a pressure;
    // a usage error where the deviation `sdOption` is given too.
    template <typename ToBar = double (*)(double)>
    static void rangeInto(
        const Range& range, bool sdGiven, const std::string& option, const std::string& sdOption,
        Measurement& m, double Measurement::*value, double Measurement::*sd,
        Measurement::Distribution Measurement::*distribution,
        ToBar toBar = [](double v) { return v; }) {
        if (!range) return;
        if (sdGiven) {
            throw CLI::ValidationError(option + " is a range, read as uniform over it, and " +
                                       sdOption + " gives a standard deviation too: give one or "
                                       "the other");
        }
        m.setRange(value, sd, distribution, toBar(range->first), toBar(range->second));
    }

    // The value of an argument the question cannot do without; a missing one is a usage error
    // (CLI::ValidationError) saying `what` is needed and how to give it.
    static double required(const std::optional<double>& value, const std::string& what);

  private:
    static CLI::Validator number();
    static CLI::Validator numberOrRange();
};

}  // namespace brinovex
