#include "python/MeasurementInput.h"

#include <cmath>
#include <string>

namespace brinovex {

namespace {

// A standard deviation that is not given is none.
double deviation(double value, const char* name, std::string& problem) {
    if (std::isnan(value)) return 0.0;
    if (!(value >= 0.0) || std::isinf(value)) {
        if (problem.empty()) problem = std::string(name) + " is not a finite number of 0 or more";
        return 0.0;
    }
    return value;
}

}  // namespace

Measurement MeasurementInput::at(std::size_t i, std::string& problem) const {
    Measurement m;
    problem.clear();
    m.homogenization = th[i];
    const double vapour = vapourVolPct ? vapourVolPct[i] : Measurement::notGiven;
    m.fromVapour = std::isnan(th[i]) && !std::isnan(vapour);
    if (!std::isfinite(th[i]) && !m.fromVapour) problem = "th is not given";
    if (std::isinf(vapour) && problem.empty()) problem = "vapour_vol_pct is not finite";
    m.vapourPercent = vapour;
    if (vapourVolPctSd) {
        m.vapourPercentSd = deviation(vapourVolPctSd[i], "vapour_vol_pct_sd", problem);
    }
    if (roomTemperature && !std::isnan(roomTemperature[i])) {
        m.roomTemperature = roomTemperature[i];
        if (std::isinf(m.roomTemperature) && problem.empty()) {
            problem = "room_temperature is not finite";
        }
    }
    m.firstMelting = te[i];
    if (std::isinf(te[i]) && problem.empty()) problem = "te is not finite";
    m.homogenizationSd = deviation(thSd[i], "th_sd", problem);
    if (!std::isnan(tmHalite[i])) {
        m.type = Measurement::Type::threePhase;
        m.haliteDissolution = tmHalite[i];
        if (!std::isfinite(tmHalite[i]) && problem.empty()) problem = "tm_halite is not finite";
        m.haliteDissolutionSd = deviation(tmHaliteSd[i], "tm_halite_sd", problem);
        return m;
    }
    m.type = Measurement::Type::twoPhase;
    const bool ice = !std::isnan(tmIce[i]);
    const bool hydrohalite = !std::isnan(tmHydrohalite[i]);
    const bool entered = !std::isnan(salinity[i]);
    if ((ice || hydrohalite) && entered && problem.empty()) {
        problem = std::string("give either ") + (ice ? "tm_ice" : "tm_hydrohalite") +
                  " or salinity, not both";
    }
    if (!ice && !hydrohalite && !entered && problem.empty()) {
        problem = "give tm_ice, tm_hydrohalite or salinity";
    }
    m.fromHydrohalite = hydrohalite;
    m.hydrohaliteMelting = hydrohalite ? tmHydrohalite[i] : 0.0;
    if (hydrohalite && !std::isfinite(tmHydrohalite[i]) && problem.empty()) {
        problem = "tm_hydrohalite is not finite";
    }
    m.fromIceMelting = ice;
    m.iceMelting = ice ? tmIce[i] : 0.0;
    m.salinity = entered ? salinity[i] : 0.0;
    if (ice && !std::isfinite(tmIce[i]) && problem.empty()) problem = "tm_ice is not finite";
    if (entered && !std::isfinite(salinity[i]) && problem.empty()) {
        problem = "salinity is not finite";
    }
    if (mode[i] != 0.0 && mode[i] != 1.0 && !m.fromVapour && problem.empty()) {
        problem = "mode is neither L nor V";
    }
    m.toVapour = mode[i] == 1.0;
    m.iceMeltingSd = deviation(tmIceSd[i], "tm_ice_sd", problem);
    m.hydrohaliteMeltingSd = deviation(tmHydrohaliteSd[i], "tm_hydrohalite_sd", problem);
    return m;
}

}  // namespace brinovex
