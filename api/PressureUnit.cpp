#include "api/PressureUnit.h"

#include <algorithm>
#include <cctype>

namespace brinovex {

namespace {

// Each unit as printed, as it ends a key, and the bar in one of it.
struct Row {
    PressureUnit::Name name;
    const char* symbol;
    const char* key;
    double bars;
};
constexpr Row units[] = {
    {PressureUnit::Name::bar, "bar", "bar", 1.0},
    {PressureUnit::Name::megapascal, "MPa", "mpa", 10.0},
    {PressureUnit::Name::kilobar, "kbar", "kbar", 1000.0},
};

const Row& rowOf(PressureUnit::Name name) {
    return *std::find_if(std::begin(units), std::end(units),
                         [name](const Row& row) { return row.name == name; });
}

}  // namespace

std::optional<PressureUnit> PressureUnit::named(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Row& row : units) {
        if (lower == row.key) return PressureUnit(row.name);
    }
    return std::nullopt;
}

const char* PressureUnit::symbol() const {
    return rowOf(name_).symbol;
}

const char* PressureUnit::key() const {
    return rowOf(name_).key;
}

double PressureUnit::fromBar(double bar) const {
    return name_ == Name::bar ? bar : bar / rowOf(name_).bars;
}

double PressureUnit::toBar(double value) const {
    return name_ == Name::bar ? value : value * rowOf(name_).bars;
}

}  // namespace brinovex
