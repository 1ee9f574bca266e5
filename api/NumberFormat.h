#pragma once

#include <string>

namespace brinovex {

// Numbers as text: every digit a double carries, or as the calculator's console and result
// file write them.
class NumberFormat {
  public:
    // The shortest text that reads back as the same double ("nan" for a value that is not a
    // number).
    static std::string exact(double value);

    // General notation with `digits` significant digits and trailing zeros dropped, the
    // stream format of the console and the result file.
    static std::string general(double value, int digits);

    // Rounded to `digits` significant digits and written as the shortest text of the rounded
    // number: 150.5 to 3 digits is "150" (never "1.5e+02"), 2.9053024e-08 to 4 "2.905e-08".
    static std::string significant(double value, int digits);
};

}  // namespace brinovex
