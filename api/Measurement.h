#pragma once

#include <limits>

namespace brinovex {

// What was measured on one inclusion, as one row of the input table states it. A two-phase
// (vapour + liquid) inclusion has its salinity from the final ice melting or as entered, and
// homogenizes to the liquid or to the vapour; a three-phase (vapour + liquid + halite)
// inclusion has a halite-dissolution and a vapour-disappearance temperature, whose order
// tells which phase disappears last. Standard deviations of zero mean "not stated".
// Beside the measurement, a row may state an independent estimate of where the inclusion was
// trapped: a temperature (a mineral thermometer) or a pressure (a barometer, a depth), at
// which the trapping pressure or temperature is read off the isochore.
struct Measurement {
    enum class Type { twoPhase, threePhase };
    static constexpr double notGiven = std::numeric_limits<double>::quiet_NaN();

    Type type = Type::twoPhase;
    bool fromIceMelting = false;     // two-phase: salinity from iceMelting, else salinity
    double iceMelting = 0.0;         // °C, final ice melting (tm_ice), either sign
    double salinity = 0.0;           // wt.% NaCl, entered
    bool toVapour = false;           // two-phase: homogenizes to the vapour (mode V)
    double homogenization = 0.0;     // °C, th: two-phase homogenization, or vapour disappearance
    double haliteDissolution = 0.0;  // °C, tm_halite

    double iceMeltingSd = 0.0;         // °C, one standard deviation of iceMelting
    double haliteDissolutionSd = 0.0;  // °C
    double homogenizationSd = 0.0;     // °C

    double trappingTemperature = notGiven;  // °C, trap_t
    double trappingPressure = notGiven;     // bar, trap_p
    double trappingTemperatureSd = 0.0;     // °C
    double trappingPressureSd = 0.0;        // bar

    // Three-phase: the halite dissolves before (or as) the bubble disappears, so total
    // homogenization is by vapour disappearance; otherwise by halite dissolution.
    bool haliteDissolvesFirst() const { return haliteDissolution <= homogenization; }
};

}  // namespace brinovex
