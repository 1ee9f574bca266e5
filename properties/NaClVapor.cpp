#include "properties/NaClVapor.h"

#include <cmath>
#include <limits>

namespace brinovex {

namespace {

constexpr double gasConstant = 8.314472;  // J/(mol K)

// Antiderivative in kelvin of the molar heat capacity
// cpm = 34.6061 + 0.142535 sqrt(Tk) - 13.4547 exp(-0.00895152 Tk) - 0.00118792 Tk, J/mol.
// 0.09502333333333332 = 0.142535 x 2/3, 0.00059396 = 0.00118792 / 2.
double heatCapacityIntegral(double tk) {
    return 0.09502333333333332 * std::pow(tk, 1.5) + 34.6061 * tk +
           -std::exp(-0.00895152 * tk) * 13.4547 / (-0.00895152) - 0.00059396 * std::pow(tk, 2);
}

// The same at 273.15 K with its products folded: 9452.656214999999 = 34.6061 x 273.15,
// -2.445107688 = -0.00895152 x 273.15, 44.315903528099994 = 0.00059396 x 273.15^2.
double heatCapacityIntegralAtIcePoint() {
    return 0.09502333333333332 * std::pow(273.15, 1.5) + 9452.656214999999 +
           -std::exp(-2.445107688) * 13.4547 / (-0.00895152) - 44.315903528099994;
}

}  // namespace

NaClVapor::NaClVapor(const double* tIn, const double* pIn)
    : tIn(tIn),
      pIn(pIn),
      t(std::numeric_limits<double>::quiet_NaN()),
      p(std::numeric_limits<double>::quiet_NaN()) {}

void NaClVapor::Update() {
    if (*tIn == t && *pIn == p) return;
    t = *tIn;
    tk = *tIn + 273.15;
    p = *pIn;

    v = gasConstant * tk / p * 10;  // x 10: J/(mol bar) to cm3/mol
    rho = 58.443 / v * 1000;        // 58.443 g/mol, molar mass of NaCl
    alfa = 1 / tk;
    // Below -273.15 °C the square root gives NaN (errno EDOM).
    const double cpm =
        34.6061 + 0.142535 * std::sqrt(tk) - 13.4547 * std::exp(-0.00895152 * tk) - 0.00118792 * tk;
    cp = cpm / 58.443 * 1000;
    h = (heatCapacityIntegral(tk) - heatCapacityIntegralAtIcePoint()) / 58.443 * 1000;
    dhdp = (1 - alfa * tk) * v * 0.001;
}

}  // namespace brinovex
