#include "batch/NumberFormat.h"

#include <charconv>
#include <cstdio>

namespace brinovex {

std::string NumberFormat::exact(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// A stream in general notation writes through printf's %g with its precision.
std::string NumberFormat::general(double value, int digits) {
    char text[48];
    const int length = std::snprintf(text, sizeof text, "%.*g", digits, value);
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace brinovex
