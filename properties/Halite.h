#pragma once

namespace brinovex {

// Solid NaCl at temperature T (°C) and pressure P (bar): density linear in pressure,
// enthalpy referred to halite at the NaCl triple point (800.7 °C, zero pressure).
class Halite {
  public:
    Halite(const double* tIn, const double* pIn);
    Halite(const Halite&) = delete;
    Halite& operator=(const Halite&) = delete;

    void Update();

    const double* const tIn;  // watched temperature, °C; never owned
    const double* const pIn;  // watched pressure, bar; never owned

    double t;  // °C, cache key: temperature of the last update
    double p;  // bar, cache key: pressure of the last update

    double tk;    // K, t + 273.15
    double rho;   // kg/m3
    double v;     // cm3/mol
    double alfa;  // 1/K, isobaric expansivity -(1/rho) drho/dT
    double beta;  // 1/bar, isothermal compressibility (1/rho) drho/dP
    double cp;    // J/(kg K), dh/dT at constant P
    double h;     // J/kg, zero for halite at 800.7 °C and zero pressure
    double dhdp;  // dm3/mol, (dH/dP)_T = (1 - alfa tk) v per mole; 1 dm3 = 100 J/bar
};

}  // namespace brinovex
