#pragma once

#include "phaserelations/CriticalCurve.h"
#include "phaserelations/HaliteLiquidus.h"
#include "phaserelations/VLHCurve.h"
#include "properties/NaClBoilingCurve.h"
#include "water/Water.h"

namespace brinovex {

// Composition of the liquid on the liquid branch of the vapour-liquid surface at (T, P).
// At one temperature the branch runs from a low-pressure anchor of known composition up to
// the critical point: from the vapour + liquid + halite curve (halite-saturated liquid)
// between the critical temperature of water and the NaCl triple point, from the boiling
// curve of liquid NaCl (pure NaCl) above the triple point. Below the critical temperature of
// water it runs from pure water at its saturation pressure up to the three-phase curve, and
// the continuation of the critical curve only serves as reference pressure.
// x = xc + g0 sqrt(pc - P) + g1 (pc - P) + g2 (pc - P)^2, with g0 fixed by the anchor.
// Outside the branch the formula is extrapolated; above the critical pressure x is NaN.
class VLLiquidBranch {
  public:
    VLLiquidBranch(const double* tIn, const double* pIn);
    VLLiquidBranch(const VLLiquidBranch&) = delete;
    VLLiquidBranch& operator=(const VLLiquidBranch&) = delete;

    void Update();

    const double* const tIn;  // watched temperature, °C; never owned
    const double* const pIn;  // watched pressure, bar; never owned

    double t;  // °C, cache key
    double p;  // bar, cache key

    double x;     // mole fraction NaCl of the liquid
    double dxdt;  // 1/K, at constant pressure

    // Inputs of the last update. Fields of the temperature ranges not taken keep older values.
    double pc, dpcdt;  // bar, bar/K: critical pressure and its fitted slope
    double xc, dxcdt;  // mole fraction, 1/K: critical composition
    double pv, dpvdt;  // bar, bar/K: vapour + liquid + halite pressure
    double xs, dxsdt;  // mole fraction, 1/K: anchor composition, slope at constant pressure
    double pb, dpbdt;  // bar, bar/K: boiling pressure of liquid NaCl, above the triple point
    double pw, dpwdt;  // bar, bar/K: saturation pressure of water, below its critical point
    double g1, dg1dt;  // 1/bar, 1/(bar K): linear term
    double g2, dg2dt;  // 1/bar^2, 1/(bar^2 K): quadratic term

  private:
    void fromAnchorToCriticalPoint(double pa, double pa2, double dpadt, double xa, double dxadt);
    void fromWaterToThreePhaseCurve();

    double pc2, pv2, pw2;  // bar^2, squares of pc, pv, pw
    double tl, pl;         // °C, bar: where the liquidus is evaluated (pl = pv after an update)

    NaClBoilingCurve boilingCurve;
    VLHCurve threePhaseCurve;
    CriticalCurve criticalCurve;
    HaliteLiquidus liquidus;
    Water water;
};

}  // namespace brinovex
