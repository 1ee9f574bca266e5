#include "phaserelations/HaliteLiquidus.h"

#include <cmath>
#include <limits>

#include "properties/Horner.h"
#include "properties/NaClTriplePoint.h"

namespace brinovex {

namespace {

// Composition: a quintic in tau = T/tm whose coefficients depend on P. e5 makes them sum to 1,
// so that the liquid is pure NaCl at the melting temperature.
struct Quintic {
    double e0, e1, e2, e3, e4, e5;
};

Quintic compositionQuintic(double P) {
    Quintic q;
    q.e0 = 0.0989944 + 3.30796e-06 * P - 4.71759e-10 * std::pow(P, 2);
    q.e1 = 0.00947257 - 8.6646e-06 * P + 1.69417e-09 * std::pow(P, 2);
    q.e2 = 0.610863 - 1.51716e-05 * P + 1.1929e-08 * std::pow(P, 2);
    q.e3 = -1.64994 + 0.000203441 * P - 6.46015e-08 * std::pow(P, 2);
    q.e4 = 3.36474 - 0.000154023 * P + 8.17048e-08 * std::pow(P, 2);
    q.e5 = 1 - q.e0 - q.e1 - q.e2 - q.e3 - q.e4;
    return q;
}

double compositionAt(double tau, const Quintic& q) {
    return horner(tau, q.e5, {q.e4, q.e3, q.e2, q.e1, q.e0});
}

}  // namespace

double HaliteLiquidus::meltingTemperature(double pBar) {
    return NaClTriplePoint::tTripleNaCl + HaliteMeltingCurve::dTdP() * pBar;
}

double HaliteLiquidus::composition(double tC, double pBar) {
    return compositionAt(tC / meltingTemperature(pBar), compositionQuintic(pBar));
}

HaliteLiquidus::HaliteLiquidus(const double* tIn, const double* pIn)
    : tIn(tIn),
      pIn(pIn),
      t(std::numeric_limits<double>::quiet_NaN()),
      p(std::numeric_limits<double>::quiet_NaN()),
      melting(&t, &p) {}

void HaliteLiquidus::Update() {
    if (*tIn == t && *pIn == p) return;
    t = *tIn;
    p = *pIn;
    const double T = t;
    const double P = p;

    melting.Update();
    tm = melting.tMelt;
    tau = T / tm;
    const double s = melting.dTdP();
    dtaudp = -T * s / (tm * tm);

    // Composition, and its pressure slope, whose coefficients are stored as twice the quadratic
    // coefficients of the quintic's.
    const Quintic q = compositionQuintic(P);
    const double e1 = q.e1, e2 = q.e2, e3 = q.e3, e4 = q.e4, e5 = q.e5;
    const double de0 = 3.30796e-06 - 9.43518e-10 * P;
    const double de1 = -8.6646e-06 + 3.38834e-09 * P;
    const double de2 = -1.51716e-05 + 2.3858e-08 * P;
    const double de3 = 0.000203441 - 1.29203e-07 * P;
    const double de4 = -0.000154023 + 1.634096e-07 * P;
    const double de5 = -(de0 + de1 + de2 + de3 + de4);

    x = compositionAt(tau, q);
    const double dxdtau = horner(tau, 5 * e5, {4 * e4, 3 * e3, 2 * e2, e1});
    dxdt = dxdtau / tm;
    const double dtau = dtaudp;
    dxdp = ((((de5 * tau + 5 * e5 * dtau + de4) * tau + 4 * e4 * dtau + de3) * tau + 3 * e3 * dtau +
             de2) *
                tau +
            2 * e2 * dtau + de1) *
               tau +
           e1 * dtau + de0;

    // Molar volume: a cubic in T through the saturated liquid at 20 °C (v20) and liquid NaCl
    // at the melting temperature (vm). The derivative amplitudes are the products of the
    // amplitudes and rates of the exponentials.
    const double v20 = 15.577 + 2.77489 * std::exp(-0.000177845 * P);
    const double dv20 = -0.00049350031205 * std::exp(-0.000177845 * P);
    const double a2 = 1.9293e-06 + 2.17326e-05 * std::exp(-0.00060979 * P);
    const double da2 = -1.3252322154e-08 * std::exp(-0.00060979 * P);
    const double a3 = 1.24601e-08 - 1.80356e-08 * std::exp(-0.00100276 * P);
    const double da3 = 1.8085378255999995e-11 * std::exp(-0.00100276 * P);
    const double vm = melting.vLiqMelt;
    const double n = a3 * std::pow(tm, 3) + a2 * std::pow(tm, 2) + v20 - 400 * a2 - 8000 * a3 - vm;
    const double a1 = -n / (tm - 20);
    const double a0 = v20 - 20 * a1 - 400 * a2 - 8000 * a3;
    // The melting temperature moves with P at s K/bar, and vm along the melting curve.
    const double da1 =
        n * s / std::pow(tm - 20, 2) -
        (2 * a2 * tm * s + da2 * std::pow(tm, 2) + dv20 - 400 * da2 - 8000 * da3 +
         da3 * std::pow(tm, 3) + 3 * a3 * std::pow(tm, 2) * s - melting.dvLiqdpMelt) /
            (tm - 20);
    const double da0 = dv20 - 20 * da1 - 400 * da2 - 8000 * da3;

    v = horner(T, a3, {a2, a1, a0});
    dvdt = horner(T, 3 * a3, {2 * a2, a1});
    dvdp = horner(T, da3, {da2, da1, da0});
    rho = ((1 - x) * 18.015 + x * 58.443) / v;  // molar masses of H2O and NaCl, g/mol

    // Enthalpy: a polynomial in T pinned to liquid NaCl at the melting temperature, its
    // constant B chosen so that the heat capacity at 100 °C is a0h.
    const double a0h = 3029 - 0.062 * P;  // J/(kg K), heat capacity at 100 °C
    const double a1h = -0.646 - 0.00035 * P;
    const double a2h = -0.00155246 + 9.62709e-07 * P - 2.43274e-11 * std::pow(P, 2);
    const double a3h = -2.92653e-09 - 2.01445e-13 * P + 1.13443e-17 * std::pow(P, 2);
    const double b = a0h - 2 * a1h * 100 - 3 * a2h * std::pow(100, 2) - 5 * a3h * std::pow(100, 4);
    h = melting.hLiqMelt + b * (T - tm) + a1h * (std::pow(T, 2) - std::pow(tm, 2)) +
        a2h * (std::pow(T, 3) - std::pow(tm, 3)) + a3h * (std::pow(T, 5) - std::pow(tm, 5));
    cp = b + 2 * a1h * T + 3 * a2h * std::pow(T, 2) + 5 * a3h * std::pow(T, 4);
}

}  // namespace brinovex
