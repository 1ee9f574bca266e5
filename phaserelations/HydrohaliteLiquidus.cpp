#include "phaserelations/HydrohaliteLiquidus.h"

#include <limits>

namespace brinovex {

namespace {

// Solubility of hydrohalite at 1 atm as the Salt Institute tabulates it ("Solubility of salt
// at various temperatures": 23.31 wt.% at the eutectic, -21.11 °C; 23.83, 24.7, 25.53, 26.16
// and 26.29 wt.% at -17.78, -12.22, -6.67, -1.1 and 0 °C; 26.31 wt.% at the transition point,
// 0.1 °C), fitted by least squares as a quadratic in T (°C). The fit meets the seven rows
// within 0.04 wt.%, the table's last digit; its ends give 23.27 wt.% at -21.2 °C and 26.31
// wt.% at 0.1 °C. Vapour pressure and the pressure of a stage are far too small to move a
// solid-liquid equilibrium by a measurable amount, so the curve has no pressure term.
constexpr double a0 = 26.296;      // wt.%, at 0 °C
constexpr double a1 = 0.11071;     // wt.%/K
constexpr double a2 = -0.0014996;  // wt.%/K2

constexpr double molarMassWater = 18.015;  // g/mol
constexpr double molarMassNaCl = 58.443;   // g/mol

}  // namespace

HydrohaliteLiquidus::HydrohaliteLiquidus(const double* tIn)
    : tIn(tIn), t(std::numeric_limits<double>::quiet_NaN()) {}

void HydrohaliteLiquidus::Update() {
    if (*tIn == t) return;
    t = *tIn;
    const double T = t;

    wt = (a2 * T + a1) * T + a0;
    dwtdt = 2.0 * a2 * T + a1;
    const double molesNaCl = wt / molarMassNaCl;  // per 100 g of liquid
    x = molesNaCl / ((100.0 - wt) / molarMassWater + molesNaCl);
}

}  // namespace brinovex
