#include "phaserelations/CriticalCurve.h"

#include <cmath>
#include <limits>

#include "phaserelations/WaterCriticalPoint.h"
#include "properties/Horner.h"

namespace brinovex {

namespace {

constexpr double Tcrit = WaterCriticalPoint::Tcrit;
constexpr double Pcrit = WaterCriticalPoint::Pcrit;

// Above the critical point of water up to 500 °C, s = T - Tcrit in kelvin.
double pressureAboveWaterCritical(double s) {
    return Pcrit + 2.36 * s - 0.0131417 * std::pow(s, 2) + 0.00298491 * std::pow(s, 2.5) -
           0.000130114 * std::pow(s, 3);
}

// bar, three pieces meeting at Tcrit with value Pcrit and slope 2.36 bar/K from both sides.
// Above 500 °C a quadratic continues the middle piece with its value and slope at 500 °C.
double criticalPressure(double T) {
    if (T < Tcrit) {
        const double w = Tcrit - T;
        return Pcrit - 2.36 * w + 0.128534 * std::pow(w, 1.5) - 0.023707 * std::pow(w, 2) +
               0.00320089 * std::pow(w, 2.5) - 0.000138917 * std::pow(w, 3) +
               1.02789e-07 * std::pow(w, 4) - 4.8376e-11 * std::pow(w, 5);
    }
    if (T <= 500) return pressureAboveWaterCritical(T - Tcrit);
    const double u = T - 500;
    const double s5 = 500 - Tcrit;
    const double p500 = pressureAboveWaterCritical(s5);
    // Slope of the middle piece at 500 °C: 0.0262834 = 2 x 0.0131417,
    // 0.007462275 = 2.5 x 0.00298491, 0.000390342 = 3 x 0.000130114.
    const double slope500 =
        2.36 - 0.0262834 * s5 + 0.007462275 * std::pow(s5, 1.5) - 0.000390342 * std::pow(s5, 2);
    return p500 + slope500 * u - 0.000488336 * std::pow(u, 2);
}

// bar/K, a polynomial in w = Tcrit - T fitted on its own for every temperature. It gives
// 2.16164 at Tcrit where both pieces of the pressure have 2.36, and departs from their slope
// by more than 20 per cent near 1000 °C.
double criticalPressureSlope(double T) {
    const double w = Tcrit - T;
    return -horner(w, 6.06034e-24,
                   {1.3934249999999999e-21, -4.234264e-18, -4.571693e-16, 1.173966e-12,
                    1.037705e-11, -1.596184e-07, 8.07519e-06, 0.01275462, -2.16164});
}

// Mole fraction NaCl: zero up to Tcrit, then two pieces that do not meet at 600 °C (the lower
// one ends about 6.5e-6 above the upper one's 0.0777761). A NaN temperature gives 0.
double criticalComposition(double T) {
    if (T <= Tcrit) return WaterCriticalPoint::Xcrit;
    if (T < 600) {
        const double s = T - Tcrit;
        return horner(s, -4.89423e-18,
                      {6.57369e-15, -3.50549e-12, 9.46822e-10, -1.37125e-07, 1e-05, 8e-05}) *
               s;
    }
    if (T >= 600) {
        const double u = T - 600;
        return 0.0777761 + 0.00027042 * u - 4.244821e-07 * std::pow(u, 2) +
               2.580872e-10 * std::pow(u, 3);
    }
    return 0.0;
}

// 1/K, the derivative of each piece of the composition. The coefficients are i a_i of the
// composition's, the two long ones as double precision gives the products.
double criticalCompositionSlope(double T) {
    if (T <= Tcrit) return 0.0;
    if (T < 600) {
        const double s = T - Tcrit;
        return horner(s, -4.89423e-18 * 7.0,
                      {3.944214e-14, -1.7527449999999998e-11, 3.787288e-09, -4.1137500000000004e-07,
                       2e-05, 8e-05});
    }
    if (T >= 600) {
        const double u = T - 600;
        return 0.00027042 - 8.489642e-07 * u + 2.580872e-10 * 3.0 * std::pow(u, 2);
    }
    return 0.0;
}

}  // namespace

CriticalCurve::CriticalCurve(const double* tIn)
    : tIn(tIn), t(std::numeric_limits<double>::quiet_NaN()) {}

void CriticalCurve::Update() {
    if (*tIn == t) return;
    t = *tIn;
    p = criticalPressure(t);
    x = criticalComposition(t);
    dpdt = criticalPressureSlope(t);
    dxdt = criticalCompositionSlope(t);
}

}  // namespace brinovex
