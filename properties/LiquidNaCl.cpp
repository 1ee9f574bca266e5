#include "properties/LiquidNaCl.h"

#include <cmath>
#include <limits>

#include "properties/NaClTriplePoint.h"

namespace brinovex {

LiquidNaCl::LiquidNaCl(const double* tIn, const double* pIn)
    : tIn(tIn),
      pIn(pIn),
      t(std::numeric_limits<double>::quiet_NaN()),
      p(std::numeric_limits<double>::quiet_NaN()) {}

double LiquidNaCl::zeroPressureVolume(double t) {
    return 23.772 + 0.018639 * t - 1.9687e-6 * std::pow(t, 2);
}

// Changes sign near 277 °C; below that the law lets the volume grow with pressure.
double LiquidNaCl::compressibility(double t) {
    return -1.5259e-5 + 5.5058e-8 * t;
}

void LiquidNaCl::Update() {
    if (*tIn == t && *pIn == p) return;
    t = *tIn;
    tk = *tIn + 273.15;
    p = *pIn;

    const double T = t;
    const double P = p;
    const double dT = T - NaClTriplePoint::tTripleNaCl;

    kappa = compressibility(T);
    const double v0 = zeroPressureVolume(T);
    // A negative argument gives NaN (errno EDOM) in every volume output; zero gives v = inf.
    const double compression = 1 + 10 * kappa * P;

    v = v0 * (1 - 0.1 * std::log(compression));
    rho = 58.443 / v * 1000;  // 58.443 g/mol, molar mass of NaCl
    // Exact T-derivative of v; 3.9374e-6 = 2 x 1.9687e-6, 5.5058e-8 = dkappa/dT.
    dvdt = (1 - 0.1 * std::log(compression)) * (0.018639 - 3.9374e-6 * T) -
           5.5058e-8 * v0 * P / compression;
    alfa = dvdt / v;
    // 0.291962 = 2 x 0.145981, so that cp = dh/dT.
    cp = 1206.21 - 0.291962 * dT + 0.00942295 * P - 3.9664e-7 * std::pow(P, 2);
    h = 481803 + 1206.21 * dT - 0.145981 * std::pow(dT, 2) + (29.4664 + 0.00942295 * T) * P +
        (0.00070204 - 3.9664e-7 * T) * std::pow(P, 2);
    dhdp = (1 - alfa * tk) * v * 0.001;
}

}  // namespace brinovex
