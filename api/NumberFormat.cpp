#include "api/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brinovex {

std::string NumberFormat::exact(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// A stream in general notation writes as printf's %g with its precision does, and so does
// to_chars in general format with a precision, without the locale and the format parsing.
std::string NumberFormat::general(double value, int digits) {
    char text[48];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits).ptr;
    return std::string(text, end);
}

std::string NumberFormat::significant(double value, int digits) {
    if (!std::isfinite(value)) return exact(value);
    char text[48];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                                   std::max(digits, 1) - 1)
                         .ptr;
    double rounded = value;
    std::from_chars(text, end, rounded);
    return exact(rounded);
}

}  // namespace brinovex
