#pragma once

#include "properties/LiquidNaCl.h"
#include "properties/NaClVapor.h"

namespace brinovex {

// Vapour pressure of liquid NaCl (liquid + vapour coexistence) through the NaCl triple point,
// with the two coexisting phases on the curve. A function of temperature only.
class NaClBoilingCurve {
  public:
    NaClBoilingCurve(const double* tIn, const double* pIn);
    NaClBoilingCurve(const NaClBoilingCurve&) = delete;
    NaClBoilingCurve& operator=(const NaClBoilingCurve&) = delete;

    void Update();

    const double* const tIn;  // watched temperature, °C; never owned
    const double* const pIn;  // watched pressure, bar; never owned, the results do not use it

    double t;  // °C, cache key: temperature of the last update; the members watch it

    double pSlot;   // bar, the pressure the members watch: pBoil after an update
    double tk;      // K, t + 273.15
    double pBoil;   // bar, vapour pressure of liquid NaCl
    double dpdt;    // bar/K, dpBoil/dT
    double vLiq;    // cm3/mol
    double rhoLiq;  // kg/m3
    double vVap;    // cm3/mol
    double rhoVap;  // kg/m3
    double hLiq;    // J/kg, halite scale
    double hVap;    // J/kg, zero at 0 °C
    double cpLiq;   // J/(kg K)
    double cpVap;   // J/(kg K)
    double dv;      // cm3/mol, vVap - vLiq
    double dh;      // J/kg, hVap - hLiq (the two enthalpy scales differ)

  private:
    LiquidNaCl liquid;  // at (t, pBoil)
    NaClVapor vapor;    // at (t, pBoil)
};

}  // namespace brinovex
