#include "api/Refusal.h"

#include "api/NumberFormat.h"
#include "calculator/InclusionResult.h"

namespace brinovex {

std::string Refusal::number(double value) {
    return NumberFormat::general(value, 6);
}

std::string Refusal::pressureIn(double pBar, PressureUnit unit) {
    return number(unit.fromBar(pBar)) + " " + unit.symbol();
}

std::string Refusal::temperature(double tC, const char* name) {
    if (!std::isfinite(tC)) return std::string(name) + " is not a finite number";
    if (tC < InclusionResult::absoluteZero) {
        return std::string(name) + " " + number(tC) + " C lies below absolute zero";
    }
    return "";
}

std::string Refusal::pressure(double pBar, const char* name, PressureUnit unit) {
    if (!std::isfinite(pBar)) return std::string(name) + " is not a finite number";
    if (!(pBar > 0.0)) {
        return std::string(name) + " " + pressureIn(pBar, unit) + " is not above 0";
    }
    return "";
}

std::string Refusal::salinity(double wt, const char* name) {
    if (!std::isfinite(wt)) return std::string(name) + " is not a finite number";
    if (wt < 0.0 || wt > 100.0) {
        return std::string(name) + " " + number(wt) + " wt.% lies outside 0 to 100 wt.%";
    }
    return "";
}

std::string Refusal::unlessFinite(double value, const char* what) {
    if (std::isfinite(value)) return "";
    return std::string("the models give no finite ") + what + " here";
}

}  // namespace brinovex
