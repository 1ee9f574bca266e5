#include "api/RangeWarnings.h"

#include <cmath>

#include "api/InclusionCalculation.h"

namespace brinovex {

std::string RangeWarnings::check(const Measurement& m, const InclusionOutcome& outcome) {
    std::string warnings;
    const auto add = [&warnings](const std::string& warning) {
        if (!warnings.empty()) warnings += "; ";
        warnings += warning;
    };

    // The freezing-point equation was fitted down to the eutectic; the sign of the melting
    // temperature is ignored, as in the salinity itself.
    if (m.type == Measurement::Type::twoPhase && m.fromIceMelting &&
        std::fabs(m.iceMelting) > -eutecticMelting) {
        add("tm_ice beyond the eutectic at -21.2 C");
    }
    double salinity = outcome.ok ? outcome.inclusion.wt : NAN;
    const char* salinityName = "salinity_wt";
    if (m.type == Measurement::Type::twoPhase) {
        salinity = InclusionCalculation::twoPhaseSalinity(m);
        if (!m.fromIceMelting) salinityName = "salinity";
    }
    if (salinity < 0.0 || salinity > 100.0) {
        add(std::string(salinityName) + " outside 0 to 100 wt.%");
    }
    if (outcome.ok && outcome.inclusion.p < lowestPressure) add("ph_bar below 1 bar");
    if (outcome.ok && outcome.inclusion.p > highestPressure) add("ph_bar above 5000 bar");
    if (m.homogenization < lowestTemperature) add("th below 0 C");
    if (m.homogenization > highestTemperature) add("th above 1000 C");
    if (m.type == Measurement::Type::threePhase && m.haliteDissolution < lowestTemperature) {
        add("tm_halite below 0 C");
    }
    if (m.type == Measurement::Type::threePhase && m.haliteDissolution > highestTemperature) {
        add("tm_halite above 1000 C");
    }
    return warnings;
}

}  // namespace brinovex
