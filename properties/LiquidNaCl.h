#pragma once

namespace brinovex {

// Molten NaCl at temperature T (°C) and pressure P (bar): a logarithmic (Tait-type)
// compression of the zero-pressure volume, enthalpy on the halite scale (h = 481803 J/kg for
// the liquid at 800.7 °C and zero pressure, where halite has 0).
class LiquidNaCl {
  public:
    LiquidNaCl(const double* tIn, const double* pIn);
    LiquidNaCl(const LiquidNaCl&) = delete;
    LiquidNaCl& operator=(const LiquidNaCl&) = delete;

    void Update();

    // The two temperature functions of the volume law V = V0(T) (1 - 0.1 ln(1 + 10 kappa(T) P)).
    static double zeroPressureVolume(double t);  // cm3/mol, V0 at t °C
    static double compressibility(double t);     // 1/bar, kappa at t °C

    const double* const tIn;  // watched temperature, °C; never owned
    const double* const pIn;  // watched pressure, bar; never owned

    double t;  // °C, cache key: temperature of the last update
    double p;  // bar, cache key: pressure of the last update

    double tk;     // K, t + 273.15
    double v;      // cm3/mol
    double rho;    // kg/m3
    double dvdt;   // cm3/(mol K), at constant P
    double alfa;   // 1/K, dvdt / v
    double kappa;  // 1/bar, compressibility coefficient of the volume law
    double cp;     // J/(kg K), dh/dT at constant P
    double h;      // J/kg, on the halite scale
    double dhdp;   // dm3/mol, (dH/dP)_T = (1 - alfa tk) v per mole; 1 dm3 = 100 J/bar
};

}  // namespace brinovex
