#include "phaserelations/VLSurfacePressure.h"

#include <cmath>

#include "phaserelations/PsatWater.h"
#include "phaserelations/WaterCriticalPoint.h"

namespace brinovex {

namespace {

// The searches stop when the compositions at the two ends of the bracket agree to this.
constexpr double xTolerance = 1e-10;

// A target outside the bracket closes it on one end, where near the critical point the
// compositions at two neighbouring doubles of pressure can differ by more than the tolerance;
// after this many halvings the bracket is far below the spacing of doubles anyway.
constexpr int maxHalvings = 300;

}  // namespace

VLSurfacePressure::VLSurfacePressure(const double* tIn, const double* pIn, const double* xIn)
    : tIn(tIn),
      pIn(pIn),
      xIn(xIn),
      t(*tIn - 1.0),
      p(*pIn - 1.0),
      x(0.99 * *xIn),
      liquidus(&t, &p),
      vaporBranch(&t, &p),
      liquidBranch(&t, &p),
      saturatedVapor(&t, &p),
      threePhaseCurve(&t),
      water(&t, &p),
      criticalCurve(&t) {}

// The liquid falls in NaCl from the halite-saturated liquid on the three-phase curve (B) to
// pure water at its saturation pressure or to the critical composition at the critical
// pressure (A).
double VLSurfacePressure::PfromXLiquid() {
    t = *tIn;
    p = *pIn;
    x = *xIn;
    const double target = x;
    const bool belowWaterCritical = t < WaterCriticalPoint::Tcrit;

    if (belowWaterCritical) {
        water.Update();
        pA = PsatWater::pressure(water);
        xA = 0.0;
    } else {
        bracketAtCriticalPoint();
    }
    bracketAtThreePhaseCurve();
    liquidus.Update();
    xB = liquidus.x;

    return bisect(liquidBranch, target, /*richerAtB=*/true, /*signedTest=*/!belowWaterCritical);
}

// Above the critical temperature of water the vapour is richest in NaCl at the critical
// point (A) and poorest on the three-phase curve (B).
double VLSurfacePressure::PfromXVapor() {
    t = *tIn;
    p = *pIn;
    x = *xIn;
    const double target = x;

    if (t < WaterCriticalPoint::Tcrit) {
        threePhaseCurve.Update();
        water.Update();
        return 0.5 * (PsatWater::pressure(water) + threePhaseCurve.p);
    }
    bracketAtCriticalPoint();
    bracketAtThreePhaseCurve();
    saturatedVapor.Update();
    xB = saturatedVapor.x;

    return bisect(vaporBranch, target, /*richerAtB=*/false, /*signedTest=*/false);
}

// End A of the bracket: the critical point at the temperature of the search.
void VLSurfacePressure::bracketAtCriticalPoint() {
    criticalCurve.Update();
    pA = criticalCurve.p;
    xA = criticalCurve.x;
}

// End B of the bracket: the three-phase pressure, where the members are then evaluated.
void VLSurfacePressure::bracketAtThreePhaseCurve() {
    threePhaseCurve.Update();
    pB = threePhaseCurve.p;
    p = pB;
}

// Halves the bracket [pA, pB] until the compositions at its ends agree to the tolerance and
// returns the last midpoint. `richerAtB` tells on which end the branch is richer in NaCl; a
// trial composition that is not a number counts as poorer than the target. With the signed
// test the search also ends once xB - xA turns negative.
template <class Branch>
double VLSurfacePressure::bisect(Branch& branch, double target, bool richerAtB, bool signedTest) {
    dx = 1.0e6;  // the loop runs at least once
    for (int halving = 0; halving < maxHalvings; ++halving) {
        if (!(signedTest ? dx > xTolerance : std::fabs(dx) > xTolerance)) break;
        p = (pA + pB) * 0.5;
        branch.Update();
        x = branch.x;
        if (x == target) return p;
        if ((x > target) == richerAtB) {
            pB = p;
            xB = x;
        } else {
            pA = p;
            xA = x;
        }
        dx = xB - xA;
    }
    return p;
}

}  // namespace brinovex
