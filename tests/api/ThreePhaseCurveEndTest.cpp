// The vapour + liquid + halite curve ends where halite melts, at the triple point of NaCl
// (800.7 °C, 0.0005 bar). Beyond it the curve's polynomial runs on to negative pressures
// (-1.06 bar at 801 °C, -410 bar at 900 °C), which must not be handed out as pressures of
// the curve, nor be passed on as the pressure of the halite solubility on it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "api/PhaseCurves.h"

namespace brinovex {
namespace {

TEST(ThreePhaseCurve, EndsAtTheTriplePointOfNaCl) {
    const auto curves = std::make_unique<PhaseCurves>();
    const PhaseCurves::Pressure atTriplePoint = curves->threePhasePressure(800.7);
    EXPECT_EQ(atTriplePoint.refusal, "");
    EXPECT_NEAR(atTriplePoint.pressure, 0.0005, 1e-9);  // the NaCl triple-point pressure
    // The liquid there is molten NaCl, as far as the liquidus fit reaches it.
    EXPECT_NEAR(curves->haliteSolubilityOnThreePhaseCurve(800.7).salinity, 100.0, 1e-5);

    const std::string reason = "the vapour + liquid + halite curve ends at the triple point of "
                               "NaCl (800.7 C), where halite melts";
    for (const double t : {800.8, 801.0, 900.0}) {
        const PhaseCurves::Pressure p = curves->threePhasePressure(t);
        EXPECT_EQ(p.refusal, reason) << t;
        EXPECT_TRUE(std::isnan(p.pressure)) << t;
        EXPECT_EQ(curves->haliteSolubilityOnThreePhaseCurve(t).refusal, reason) << t;
    }
}

}  // namespace
}  // namespace brinovex
