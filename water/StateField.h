#pragma once

namespace brinovex {

// A quantity of a water state with its first and second partial derivatives in
// temperature (at constant density) and density (at constant temperature), in the units
// of the fundamental equation (K, g/cm3, MPa, J/g).
struct StateField {
    double value = 0.0;
    double byT = 0.0, byD = 0.0;
    double byTT = 0.0, byTD = 0.0, byDD = 0.0;
};

// The quantities whose pressure-enthalpy and pressure-entropy derivatives a record can
// carry, with the pressure, enthalpy and entropy that span those coordinates.
struct StateFields {
    StateField T, d, p, x, s, u, h, cv, cp;
    bool twoPhase = false;  // x varies only in a two-phase state
};

}  // namespace brinovex
