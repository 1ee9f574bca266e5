#include "phaserelations/VLLiquidBranch.h"

#include <cmath>
#include <limits>

#include "phaserelations/PsatWater.h"
#include "phaserelations/WaterCriticalPoint.h"
#include "properties/NaClTriplePoint.h"

namespace brinovex {

VLLiquidBranch::VLLiquidBranch(const double* tIn, const double* pIn)
    : tIn(tIn),
      pIn(pIn),
      t(std::numeric_limits<double>::quiet_NaN()),
      p(std::numeric_limits<double>::quiet_NaN()),
      tl(*tIn - 1.0),
      pl(*pIn - 1.0),
      boilingCurve(&t, &p),
      threePhaseCurve(&t),
      criticalCurve(&t),
      liquidus(&tl, &pl),
      water(&t, &p) {}

void VLLiquidBranch::Update() {
    if (*tIn == t && *pIn == p) return;
    t = *tIn;
    p = *pIn;
    tl = t;
    pl = p;

    criticalCurve.Update();
    xc = criticalCurve.x;
    dxcdt = criticalCurve.dxdt;
    pc = criticalCurve.p;
    dpcdt = criticalCurve.dpdt;
    pc2 = pc * pc;

    // Logistic steps near 439 °C and 385 °C carry the linear and quadratic terms from their
    // low-temperature to their high-temperature level. The slope constants are stored as
    // products: 1.1353e-09 = 2 x 5.6765e-10, 4.62976075664e-07 = 6.06896e-05 x 0.00762859.
    const double e1 = std::exp((t - 438.58) / 18.4508);
    const double e2 = std::exp((t - 384.904) / 7.07477);
    g1 = 0.000219379 + 0.001465481 / (e1 + 1.0) - 5.6765e-10 * std::pow(t, 2);
    g2 = 1.44951e-07 + 6.592089000000001e-06 / (e2 + 1.0) + 6.06896e-05 * std::exp(-0.00762859 * t);
    dg1dt = -0.001465481 * e1 / ((e1 + 1.0) * (e1 + 1.0)) / 18.4508 - 1.1353e-09 * t;
    dg2dt = -6.592089000000001e-06 * e2 / ((e2 + 1.0) * (e2 + 1.0)) / 7.07477 -
            4.62976075664e-07 * std::exp(-0.00762859 * t);

    if (t <= NaClTriplePoint::tTripleNaCl) {
        threePhaseCurve.Update();
        pv = threePhaseCurve.p;
        pv2 = pv * pv;
        dpvdt = threePhaseCurve.dpdt;
        pl = pv;
        liquidus.Update();
        xs = liquidus.x;
        dxsdt = liquidus.dxdt;
        if (t < WaterCriticalPoint::Tcrit) {
            water.Update();
            pw = PsatWater::pressure(water);
            pw2 = pw * pw;
            dpwdt = PsatWater::slope(water);
        }
    } else {  // above the triple point, or T not a number
        boilingCurve.Update();
        pb = boilingCurve.pBoil;
        dpbdt = boilingCurve.dpdt;
        xs = 1.0;
    }
    threePhaseCurve.Update();
    dpvdt = threePhaseCurve.dpdt;

    if (t < WaterCriticalPoint::Tcrit) {
        fromWaterToThreePhaseCurve();
    } else if (t <= NaClTriplePoint::tTripleNaCl) {
        fromAnchorToCriticalPoint(pv, pv2, dpvdt, xs, dxsdt);
    } else {  // pure liquid NaCl at its boiling pressure, whatever the temperature
        fromAnchorToCriticalPoint(pb, pb * pb, dpbdt, 1.0, 0.0);
    }
}

// Above the critical temperature of water: the branch ends at the critical point, and g0
// makes it pass through the anchor (pa, xa). Squares of pressure differences are expanded
// with the cached squares. The slope differentiates every temperature-dependent input through
// the slope its model supplies (the critical pressure through its fitted slope).
void VLLiquidBranch::fromAnchorToCriticalPoint(double pa, double pa2, double dpadt, double xa,
                                               double dxadt) {
    const double P = p;
    const double below = pc - pa;  // bar, anchor below the critical pressure
    const double below2 = pc2 - 2.0 * pc * pa + pa2;
    const double rootAnchor = std::sqrt(pc - pa);
    const double rest = xa - xc - g1 * below - g2 * below2;
    const double g0 = rest / rootAnchor;

    const double distance = pc - P;  // bar, distance to the critical pressure
    const double distance2 = pc2 - 2.0 * pc * P + P * P;
    const double root = std::sqrt(pc - P);
    x = xc + g0 * root + g1 * distance + g2 * distance2;

    const double dBelow = dpcdt - dpadt;
    const double dRest =
        dxadt - dxcdt - dg1dt * below - g1 * dBelow - dg2dt * below2 - 2.0 * g2 * below * dBelow;
    const double dg0 = dRest / rootAnchor - rest * dBelow / (2.0 * std::pow(below, 1.5));
    dxdt = dxcdt + dg0 * root + g0 * dpcdt / (2.0 * root) + dg1dt * distance + g1 * dpcdt +
           dg2dt * distance2 + 2.0 * g2 * distance * dpcdt;
}

// Below the critical temperature of water: two anchors, pure water (x = 0) at its saturation
// pressure pw and the halite-saturated liquid xs at the three-phase pressure pv; the critical
// curve's continuation supplies the reference pressure pc of the square root.
void VLLiquidBranch::fromWaterToThreePhaseCurve() {
    const double P = p;
    const double rootV = std::sqrt(pc - pv);
    const double rootW = std::sqrt(pc - pw);
    const double root = std::sqrt(pc - P);
    const double belowV2 = pc2 - 2.0 * pc * pv + pv2;
    const double belowW2 = pc2 - 2.0 * pc * pw + pw2;
    const double distance2 = pc2 - 2.0 * pc * P + P * P;
    const double rest = xs - g1 * (pw - pv) - g2 * (belowV2 - belowW2);
    const double span = rootV - rootW;
    const double g0 = rest / span;
    x = g0 * (root - rootW) + g1 * (pw - P) + g2 * (distance2 - belowW2);

    const double dRootV = (dpcdt - dpvdt) / (2.0 * rootV);
    const double dRootW = (dpcdt - dpwdt) / (2.0 * rootW);
    const double dRoot = dpcdt / (2.0 * root);
    const double dBelowW2 = 2.0 * (pc - pw) * (dpcdt - dpwdt);
    const double dBelowV2 = 2.0 * (pc - pv) * (dpcdt - dpvdt);
    const double dDistance2 = 2.0 * (pc - P) * dpcdt;
    const double dRest = dxsdt - dg1dt * (pw - pv) - g1 * (dpwdt - dpvdt) -
                         dg2dt * (belowV2 - belowW2) - g2 * (dBelowV2 - dBelowW2);
    const double dg0 = dRest / span - rest * (dRootV - dRootW) / (span * span);
    dxdt = dg0 * (root - rootW) + g0 * (dRoot - dRootW) + dg1dt * (pw - P) + g1 * dpwdt +
           dg2dt * (distance2 - belowW2) + g2 * (dDistance2 - dBelowW2);
}

}  // namespace brinovex
