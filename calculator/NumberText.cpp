#include "calculator/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace brinovex {

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal digits, optionally with one point, then an optional exponent: nothing else.
bool decimalForm(std::string_view s) {
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < s.size() && digit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < s.size() && digit(s[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

std::optional<double> NumberText::parse(std::string_view text) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!decimalForm(text)) return std::nullopt;
    // The form is checked above, so strtod reads exactly these characters, correctly
    // rounded; no program here changes the C locale and its decimal point.
    const std::string digits(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(digits.c_str(), &end);
    const bool outOfRange = errno == ERANGE && (value == 0.0 || !std::isfinite(value));
    if (end != digits.c_str() + digits.size() || outOfRange || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::string NumberText::refusal(std::string_view text) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (decimalForm(text)) {
        const std::string digits(text);
        errno = 0;
        const double value = std::strtod(digits.c_str(), nullptr);
        if (!std::isfinite(value)) return "is a number too large to compute with";
        if (errno == ERANGE && value == 0.0) {
            return "is a number too small to compute with (it would read as 0)";
        }
    }
    return "is not a number";
}

std::string NumberText::quoted(std::string_view text, std::size_t longest) {
    const bool cut = text.size() > longest;
    if (cut) text = text.substr(0, longest);
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '\\') {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    if (cut) out += "...";
    return out;
}

}  // namespace brinovex
