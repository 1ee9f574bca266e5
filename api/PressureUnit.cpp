#include "api/PressureUnit.h"

#include <algorithm>
#include <cctype>

namespace brinovex {

namespace {

// Bar in one unit of each.
double barsPer(PressureUnit::Name name) {
    switch (name) {
        case PressureUnit::Name::megapascal:
            return 10.0;
        case PressureUnit::Name::kilobar:
            return 1000.0;
        case PressureUnit::Name::bar:
            break;
    }
    return 1.0;
}

}  // namespace

std::optional<PressureUnit> PressureUnit::named(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "bar") return PressureUnit(Name::bar);
    if (lower == "mpa") return PressureUnit(Name::megapascal);
    if (lower == "kbar") return PressureUnit(Name::kilobar);
    return std::nullopt;
}

const char* PressureUnit::symbol() const {
    switch (name_) {
        case Name::megapascal:
            return "MPa";
        case Name::kilobar:
            return "kbar";
        case Name::bar:
            break;
    }
    return "bar";
}

const char* PressureUnit::key() const {
    switch (name_) {
        case Name::megapascal:
            return "mpa";
        case Name::kilobar:
            return "kbar";
        case Name::bar:
            break;
    }
    return "bar";
}

double PressureUnit::fromBar(double bar) const {
    return name_ == Name::bar ? bar : bar / barsPer(name_);
}

double PressureUnit::toBar(double value) const {
    return name_ == Name::bar ? value : value * barsPer(name_);
}

}  // namespace brinovex
