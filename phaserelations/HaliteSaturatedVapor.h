#pragma once

#include "phaserelations/CriticalCurve.h"
#include "phaserelations/HaliteLiquidus.h"
#include "properties/HaliteSublimationCurve.h"

namespace brinovex {

// Vapour coexisting with halite-saturated liquid at temperature T (°C) and pressure P (bar):
// its composition and dx/dT at constant P. The correlation runs in a pressure normalised
// between the sublimation pressure of halite (vapour of pure NaCl) and the critical pressure
// (vapour of the liquidus composition). Above the critical pressure the outputs are NaN.
class HaliteSaturatedVapor {
  public:
    HaliteSaturatedVapor(const double* tIn, const double* pIn);
    HaliteSaturatedVapor(const HaliteSaturatedVapor&) = delete;
    HaliteSaturatedVapor& operator=(const HaliteSaturatedVapor&) = delete;

    void Update();

    const double* const tIn;  // watched temperature, °C; never owned
    const double* const pIn;  // watched pressure, bar; never owned

    double t;  // °C, cache key: temperature of the last update
    double p;  // bar, cache key: pressure of the last update

    double tl;  // °C, the liquidus member's temperature
    double
        pl;  // bar, the liquidus member's pressure: P, or the sublimation pressure during an update

    double x;     // mole fraction NaCl
    double dxdt;  // 1/K, at constant P; follows the critical curve's fitted slope

    double pc;        // bar, critical pressure
    double dpcdt;     // bar/K, its fitted slope
    double pnacl;     // bar, sublimation pressure of halite
    double dpnacldt;  // bar/K
    double pn;  // (P - pnacl)/(pc - pnacl), 0 on the sublimation curve, 1 at the critical pressure
    double xl;  // mole fraction, halite liquidus at (T, P)
    double dxldt;               // 1/K
    double xls;                 // mole fraction, halite liquidus at (T, pnacl)
    double dxlsdt;              // 1/K, at constant pressure pnacl
    double j0, j1, j2, j3;      // temperature functions of the distribution factor
    double dj0, dj1, dj2, dj3;  // their T-derivatives, 1/K
    double kPrime;              // weight of log10(pnacl/pc) against log10(xls) in log10 K
    double log10K;              // log10 of the distribution factor

  private:
    HaliteSublimationCurve sublimation;  // at t
    CriticalCurve critical;              // at t
    HaliteLiquidus liquidus;             // at (tl, pl)
};

}  // namespace brinovex
