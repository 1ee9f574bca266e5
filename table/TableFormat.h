#pragma once

#include <string>

namespace brinovex {

// How the output tables write their fields: the separator, the decimal sign and the
// significant digits of computed numbers. The default is plain CSV with every digit; a
// European spreadsheet opens semicolons and decimal commas directly.
struct TableFormat {
    char separator = ',';
    bool decimalComma = false;
    int digits = 0;  // significant digits of computed numbers; 0: every digit

    static TableFormat excel() { return {';', true, 0}; }

    // A computed number; an empty field where the value is not a number.
    std::string number(double value) const;
    // A computed number with `fallbackDigits` where no digits are asked for.
    std::string number(double value, int fallbackDigits) const;
    // A number as the input gave it, with the decimal sign of the output.
    std::string decimalSign(std::string text) const;
};

}  // namespace brinovex
