#pragma once

namespace brinovex {

// Gaseous NaCl at temperature T (°C) and pressure P (bar) as an ideal gas of 58.443 g/mol.
// Its enthalpy is zero at 0 °C, not on the halite scale of the condensed phases.
class NaClVapor {
  public:
    NaClVapor(const double* tIn, const double* pIn);
    NaClVapor(const NaClVapor&) = delete;
    NaClVapor& operator=(const NaClVapor&) = delete;

    void Update();

    const double* const tIn;  // watched temperature, °C; never owned
    const double* const pIn;  // watched pressure, bar; never owned

    double t;  // °C, cache key: temperature of the last update
    double p;  // bar, cache key: pressure of the last update

    double tk;    // K, t + 273.15
    double v;     // cm3/mol
    double rho;   // kg/m3
    double alfa;  // 1/K, 1/tk
    double cp;    // J/(kg K), independent of P
    double h;     // J/kg, zero at 273.15 K, independent of P
    double dhdp;  // dm3/mol, (1 - alfa tk) v: zero to rounding for the ideal gas
};

}  // namespace brinovex
