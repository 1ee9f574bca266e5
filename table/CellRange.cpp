#include "table/CellRange.h"

namespace brinovex {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::optional<CellRange::Ends> CellRange::split(std::string_view text) {
    const auto at = text.find("..");
    if (at == std::string_view::npos || text.find("...") != std::string_view::npos ||
        text.find("..", at + 2) != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view low = trimmed(text.substr(0, at));
    const std::string_view high = trimmed(text.substr(at + 2));
    if (low.empty() || high.empty()) return std::nullopt;
    return Ends{std::string(low), std::string(high)};
}

}  // namespace brinovex
