#include "table/HeadingUnit.h"

#include <algorithm>
#include <cctype>

#include "api/NumberFormat.h"
#include "calculator/NumberText.h"

namespace brinovex {

namespace {

// The unit's ASCII letters and signs in lower case, without blanks and points: "°C", "ºC",
// "deg. C" and "oC" all become "c" or "degc"; a Latin-1 or UTF-8 degree sign is dropped.
std::string compactUnit(const std::string& unit) {
    std::string key;
    for (const char c : unit) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || c == ' ' || c == '.' || c == '\t') continue;
        key += static_cast<char>(std::tolower(byte));
    }
    return key;
}

bool among(const std::string& key, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&key](const char* name) { return key == name; });
}

enum class Quantity { none, temperature, temperatureDifference, pressure, salinity, volumePercent };

Quantity quantityOf(const std::string& column) {
    if (column == "trap_p" || column == "trap_p_sd") return Quantity::pressure;
    if (column == "salinity") return Quantity::salinity;
    if (column == "vapour_vol_pct" || column == "vapour_vol_pct_sd") return Quantity::volumePercent;
    if (column == "id" || column == "type" || column == "mode") return Quantity::none;
    if (column.size() > 3 && column.compare(column.size() - 3, 3, "_sd") == 0) {
        return Quantity::temperatureDifference;
    }
    return Quantity::temperature;
}

}  // namespace

std::optional<HeadingUnit> HeadingUnit::of(const std::string& column, const std::string& unit,
                                           std::string& problem) {
    HeadingUnit heading;
    const std::string key = compactUnit(unit);
    if (key.empty()) return heading;
    const auto refuse = [&](const char* units) -> std::optional<HeadingUnit> {
        problem = "gives the column " + column + " in \"" + NumberText::quoted(unit) +
                  "\", a unit it is not read in (" + units + ")";
        return std::nullopt;
    };
    switch (quantityOf(column)) {
    case Quantity::none:
        return heading;
    case Quantity::temperature:
    case Quantity::temperatureDifference:
        if (among(key, {"c", "degc", "oc", "celsius", "degreesc", "degreec", "degreescelsius"})) {
            return heading;
        }
        if (among(key, {"k", "kelvin"})) {
            if (quantityOf(column) == Quantity::temperature) heading.kind_ = Kind::kelvin;
            return heading;
        }
        return refuse("°C or K");
    case Quantity::pressure:
        if (key == "bars") return heading;
        if (const auto named = PressureUnit::named(key)) {
            heading.kind_ = Kind::pressure;
            heading.pressure_ = *named;
            return heading;
        }
        return refuse("bar, MPa or kbar");
    case Quantity::salinity:
        // Weight percent, however a spreadsheet spells it: "wt.%", "wt% NaCl eq.", "mass %".
        if (key.find('%') != std::string::npos || key.rfind("wt", 0) == 0 ||
            key.rfind("mass", 0) == 0 || key.rfind("weight", 0) == 0) {
            return heading;
        }
        return refuse("wt.% NaCl");
    case Quantity::volumePercent:
        // A percentage of the inclusion's volume: "vol.%", "vol%", "%".
        if (key.find('%') != std::string::npos) return heading;
        return refuse("vol.%");
    }
    return heading;
}

std::string HeadingUnit::converted(const std::string& number, PressureUnit runUnit) const {
    if (kind_ == Kind::same) return number;
    if (kind_ == Kind::pressure && pressure_.name() == runUnit.name()) return number;
    const auto value = NumberText::parse(number);
    if (!value) return number;
    // 0 °C = 273.15 K; pressures through bar with the units' exact factors.
    const double inColumnUnit = kind_ == Kind::kelvin
                                    ? *value - 273.15
                                    : runUnit.fromBar(pressure_.toBar(*value));
    const std::string text = NumberFormat::general(inColumnUnit, 15);
    return NumberText::parse(text) ? text : number;
}

}  // namespace brinovex
