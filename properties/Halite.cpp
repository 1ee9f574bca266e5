#include "properties/Halite.h"

#include <cmath>
#include <limits>

#include "properties/NaClTriplePoint.h"

namespace brinovex {

Halite::Halite(const double* tIn, const double* pIn)
    : tIn(tIn),
      pIn(pIn),
      t(std::numeric_limits<double>::quiet_NaN()),
      p(std::numeric_limits<double>::quiet_NaN()) {}

void Halite::Update() {
    if (*tIn == t && *pIn == p) return;
    t = *tIn;
    tk = *tIn + 273.15;
    p = *pIn;

    const double T = t;
    const double P = p;
    const double dT = T - NaClTriplePoint::tTripleNaCl;

    // Density: a quadratic at zero pressure plus a pressure slope that grows exponentially
    // with temperature (kg/m3 per bar).
    const double rho0 = 2170.4 - 0.24599 * T - 9.5797e-5 * std::pow(T, 2);
    const double pressureSlope = 0.005727 + 0.002715 * std::exp(T / 733.4);
    rho = rho0 + pressureSlope * P;

    v = 58.443 / rho * 1000;  // 58.443 g/mol, molar mass of NaCl

    // 0.000191594 = 2 x 9.5797e-5
    const double drhodt = -0.24599 - 0.000191594 * T + std::exp(T / 733.4) * 0.002715 * P / 733.4;
    alfa = -drhodt / rho;
    beta = pressureSlope / rho;

    // cp is the T-derivative of h term by term: 0.551548 = 2 x 0.275774,
    // 0.000264309 = 3 x 8.8103e-5, 3.82734e-6 = 2 x 1.91367e-6, 8.65455e-9 = 3 x 2.88485e-9,
    // 9.63084e-11 = 2 x 4.81542e-11, 6.50745e-13 = 3 x 2.16915e-13.
    cp = 1148.81 + 0.551548 * dT + 0.000264309 * std::pow(dT, 2) +
         (-0.0017099 - 3.82734e-6 * T - 8.65455e-9 * std::pow(T, 2)) * P +
         (5.29063e-8 - 9.63084e-11 * T + 6.50745e-13 * std::pow(T, 2)) * std::pow(P, 2);
    h = 1148.81 * dT + 0.275774 * std::pow(dT, 2) + 8.8103e-5 * std::pow(dT, 3) +
        (44.6652 - 0.0017099 * T - 1.91367e-6 * std::pow(T, 2) - 2.88485e-9 * std::pow(T, 3)) * P +
        (-7.41999e-5 + 5.29063e-8 * T - 4.81542e-11 * std::pow(T, 2) +
         2.16915e-13 * std::pow(T, 3)) *
            std::pow(P, 2);
    dhdp = (1 - alfa * tk) * v * 0.001;
}

}  // namespace brinovex
