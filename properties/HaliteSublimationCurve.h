#pragma once

#include "properties/Halite.h"
#include "properties/NaClVapor.h"

namespace brinovex {

// Sublimation pressure of halite (halite + vapour coexistence) through the NaCl triple point,
// with the two coexisting phases on the curve. A function of temperature only.
class HaliteSublimationCurve {
  public:
    HaliteSublimationCurve(const double* tIn, const double* pIn);
    HaliteSublimationCurve(const HaliteSublimationCurve&) = delete;
    HaliteSublimationCurve& operator=(const HaliteSublimationCurve&) = delete;

    void Update();

    const double* const tIn;  // watched temperature, °C; never owned
    const double* const pIn;  // watched pressure, bar; never owned, the results do not use it

    double t;  // °C, cache key: temperature of the last update; the members watch it

    double pSlot;   // bar, the pressure the members watch: pSubl after an update
    double tk;      // K, t + 273.15
    double pSubl;   // bar, sublimation pressure of halite
    double dpdt;    // bar/K, dpSubl/dT
    double vHal;    // cm3/mol
    double rhoHal;  // kg/m3
    double vVap;    // cm3/mol
    double rhoVap;  // kg/m3
    double hHal;    // J/kg, halite scale
    double hVap;    // J/kg, zero at 0 °C
    double cpHal;   // J/(kg K)
    double cpVap;   // J/(kg K)
    double dh;      // J/kg, hVap - hHal (the two enthalpy scales differ)
    double dv;      // cm3/mol, vVap - vHal

  private:
    Halite halite;    // at (t, pSubl)
    NaClVapor vapor;  // at (t, pSubl)
};

}  // namespace brinovex
