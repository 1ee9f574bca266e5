#include "phaserelations/HaliteSaturatedVapor.h"

#include <cmath>
#include <limits>

namespace brinovex {

HaliteSaturatedVapor::HaliteSaturatedVapor(const double* tIn, const double* pIn)
    : tIn(tIn),
      pIn(pIn),
      t(std::numeric_limits<double>::quiet_NaN()),
      p(std::numeric_limits<double>::quiet_NaN()),
      tl(*tIn - 1.0),
      pl(*pIn - 1.0),
      sublimation(&t, &p),
      critical(&t),
      liquidus(&tl, &pl) {}

void HaliteSaturatedVapor::Update() {
    if (*tIn == t && *pIn == p) return;
    t = *tIn;
    p = *pIn;
    tl = t;
    pl = p;
    const double T = t;
    const double P = p;

    critical.Update();
    pc = critical.p;
    sublimation.Update();
    pnacl = sublimation.pSubl;
    pn = (P - pnacl) / (pc - pnacl);
    liquidus.Update();
    xl = liquidus.x;
    dpcdt = critical.dpdt;
    dpnacldt = sublimation.dpdt;
    dxldt = liquidus.dxdt;

    // Temperature functions of the correlation and their derivatives, stored as their own
    // values: 0.000755352 = 0.004 x 0.188838, 6.5438e-07 = 2 x 3.2719e-07,
    // 1.47306e-09 = 2 x 7.3653e-10, 2.37316e-06 = 2 x 1.18658e-06.
    const double e = std::exp((T - 396.848) / 45.0);
    j0 = -0.235694 - 0.188838 * std::exp(-0.004 * T);
    j1 = 0.66918 - 0.6139334 / (e + 1.0) - 3.2719e-07 * std::pow(T + 141.699, 2);
    j2 = -0.292631 - 0.00139991 * T + 1.95965e-06 * std::pow(T, 2) - 7.3653e-10 * std::pow(T, 3);
    j3 = 0.904411 + 0.000769766 * T - 1.18658e-06 * std::pow(T, 2);
    dj0 = 0.000755352 * std::exp(-0.004 * T);
    dj1 = 0.6139334 * e / std::pow(e + 1, 2) / 45.0 - 6.5438e-07 * (T + 141.699);
    dj2 = (1.95965e-06 - 1.47306e-09 * T) * T + (1.95965e-06 - 7.3653e-10 * T) * T - 0.00139991;
    dj3 = 0.000769766 - 2.37316e-06 * T;

    // The liquidus at the sublimation pressure. It is left there: its outputs belong to
    // (T, pnacl) until the next update.
    pl = pnacl;
    liquidus.Update();
    xls = liquidus.x;
    dxlsdt = liquidus.dxdt;

    // log10 K interpolates between log10(xls) on the sublimation curve (q = 1, kPrime = 0,
    // x = 1) and log10(pnacl/pc) at the critical pressure (q = 0, kPrime = 1, x = xl).
    const double q = 1 - pn;
    const double jc = -1 - j0 - j2 - j3;
    kPrime = 1 + j0 * std::pow(q, j1) + j2 * q + j3 * std::pow(q, 2) + jc * std::pow(q, 3);
    const double a = std::log10(pnacl / pc);
    const double b = std::log10(xls);
    log10K = (a - b) * kPrime + b;
    const double exponent = log10K - std::log10(pnacl / P);
    x = xl / std::pow(10, exponent);
    pl = P;

    // dx/dT at constant P, each input moving with the slope its model gives: pc with the
    // critical curve's fitted slope, pnacl with the sublimation slope, xl and xls with the
    // liquidus slope at constant pressure (the motion of pnacl does not enter through xls).
    const double ln10 = std::log(10.0);
    const double dq =
        dpnacldt / (pc - pnacl) + (P - pnacl) * (dpcdt - dpnacldt) / std::pow(pc - pnacl, 2);
    const double dkPrime = dj0 * std::pow(q, j1) +
                           j0 * std::pow(q, j1) * (j1 * dq / q + dj1 * std::log(q)) + dj2 * q +
                           j2 * dq + dj3 * std::pow(q, 2) + 2 * j3 * q * dq -
                           (dj0 + dj2 + dj3) * std::pow(q, 3) + 3 * jc * std::pow(q, 2) * dq;
    const double da = (dpnacldt / pc - pnacl * dpcdt / std::pow(pc, 2)) * (pc / pnacl) / ln10;
    const double db = dxlsdt / (xls * ln10);
    const double dexponent =
        (da - db) * kPrime + (a - b) * dkPrime + db - dpnacldt / (pnacl * ln10);
    dxdt = dxldt * std::pow(10, -exponent) - xl * std::pow(10, -exponent) * ln10 * dexponent;
}

}  // namespace brinovex
