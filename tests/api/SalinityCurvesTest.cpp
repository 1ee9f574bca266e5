// The orientation curves of the homogenization temperature-salinity diagram: where they start
// and end, that they rise, and that a point of the critical curve is the critical point of its
// own salinity.
#include <gtest/gtest.h>

#include <memory>

#include "api/PhaseCurves.h"
#include "api/SalinityCurves.h"

namespace brinovex {
namespace {

TEST(SalinityCurves, HaliteSaturationRunsFromRoomTemperatureToMoltenSalt) {
    const std::vector<SalinityCurves::Point> curve = SalinityCurves::haliteSaturation();
    ASSERT_GT(curve.size(), 100u);
    // Halite solubility at 0 °C, 26.28 wt.% (CRC Handbook, aqueous solubility of inorganic
    // compounds); the curve's own fit is held to 0.02 wt.% there by the validation suite.
    EXPECT_EQ(curve.front().temperature, 0.0);
    EXPECT_NEAR(curve.front().salinity, 26.28, 0.05);
    EXPECT_EQ(curve.back().temperature, 800.7);
    EXPECT_NEAR(curve.back().salinity, 100.0, 1e-5);
    for (std::size_t i = 1; i < curve.size(); ++i) {
        EXPECT_GT(curve[i].salinity, curve[i - 1].salinity) << curve[i].temperature;
    }
}

TEST(SalinityCurves, CriticalCurveRisesFromWatersCriticalPoint) {
    const std::vector<SalinityCurves::Point> curve = SalinityCurves::critical(25.0);
    ASSERT_GT(curve.size(), 20u);
    EXPECT_NEAR(curve.front().temperature, 373.976, 1e-3);
    EXPECT_EQ(curve.front().salinity, 0.0);
    EXPECT_EQ(curve.back().temperature, 1000.0);
    const auto curves = std::make_unique<PhaseCurves>();
    for (std::size_t i = 1; i < curve.size(); ++i) {
        EXPECT_GT(curve[i].salinity, curve[i - 1].salinity) << curve[i].temperature;
        // Round trip: the critical temperature of the point's salinity is its temperature;
        // where the critical curve's two fits meet (600 °C) the salinity does not quite rise
        // continuously, and the round trip lands 0.024 °C below.
        const double tolerance = curve[i].temperature == 600.0 ? 0.03 : 1e-6;
        EXPECT_NEAR(curves->criticalPointOf(curve[i].salinity).temperature, curve[i].temperature,
                    tolerance)
            << curve[i].temperature;
    }
}

}  // namespace
}  // namespace brinovex
