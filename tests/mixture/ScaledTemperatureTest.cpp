#include <gtest/gtest.h>

#include <cmath>

#include "mixture/ScaledTemperature.h"

namespace brinovex {
namespace {

struct ScaledCase {
    double t, p, x;  // °C, bar, mole fraction NaCl
    double expected;
    double tolerance;
    const char* reason;
};

TEST(ScaledTemperature, VolumeScaledTemperatureWorkedValues) {
    const ScaledCase cases[] = {
        {300.0, 500.0, 0.0, 300.0, 1e-12, "pure water: Tv = T"},
        {300.0, 500.0, 0.1, 262.0, 0.5, "check value, printed rounded"},
        {300.0, 500.0, 1.0, 406.0, 0.5, "check value, printed rounded"},
        {650.0, 390.1474443379598, 0.3, 392.0, 0.5, "check value, printed rounded"},
    };
    ScaledTemperature scaled;
    for (const auto& c : cases) {
        scaled.Volume(c.t, c.p, c.x);
        EXPECT_NEAR(scaled.tv, c.expected, c.tolerance)
            << c.reason << " at " << c.t << " °C, " << c.p << " bar, X = " << c.x;
    }
}

TEST(ScaledTemperature, EnthalpyScaledTemperatureWorkedValues) {
    ScaledTemperature scaled;
    scaled.Enthalpy(300.0, 500.0, 0.1);
    EXPECT_NEAR(scaled.th, 245.0, 0.5) << "check value";
    EXPECT_NEAR(scaled.q2, 0.789, 0.0005) << "check value";
    scaled.Enthalpy(300.0, 500.0, 1.0);
    EXPECT_NEAR(scaled.th, 122.0, 0.5) << "check value";
}

// The mixing rules cancel exactly for X = 0, so pure water is evaluated at its own temperature bit
// for bit, and Tv does not move with pressure.
TEST(ScaledTemperature, PureWaterIsUnscaled) {
    const double states[][2] = {{0.01, 0.006}, {25.0, 1.0}, {374.0, 221.0}, {600.0, 2000.0}};
    ScaledTemperature scaled;
    for (const auto& s : states) {
        scaled.Volume(s[0], s[1], 0.0);
        EXPECT_EQ(scaled.tv, s[0]);
        EXPECT_EQ(scaled.dtvdt, 1.0);
        EXPECT_EQ(scaled.dtvdp, 0.0);
        scaled.Enthalpy(s[0], s[1], 0.0);
        EXPECT_EQ(scaled.th, s[0]);
        EXPECT_EQ(scaled.q2, 1.0);
    }
}

// The analytic partial derivatives of Tv against central differences of Tv itself.
TEST(ScaledTemperature, VolumeDerivativesMatchCentralDifferences) {
    const double states[][3] = {
        {300.0, 500.0, 0.1},   {650.0, 390.1474443379598, 0.3},
        {25.0, 10.0, 0.05},    {500.0, 1500.0, 0.5},
        {100.0, 100.0, 0.9},   {700.0, 5.0, 0.2},
        {200.0, 300.0, 0.001},
    };
    const double stepT = 1e-3, stepP = 1e-3, stepX = 1e-6;
    ScaledTemperature scaled;
    for (const auto& s : states) {
        const double t = s[0], p = s[1], x = s[2];
        auto tv = [&](double tt, double pp, double xx) {
            scaled.Volume(tt, pp, xx);
            return scaled.tv;
        };
        const double fdT = (tv(t + stepT, p, x) - tv(t - stepT, p, x)) / (2.0 * stepT);
        const double fdP = (tv(t, p + stepP, x) - tv(t, p - stepP, x)) / (2.0 * stepP);
        const double fdX = (tv(t, p, x + stepX) - tv(t, p, x - stepX)) / (2.0 * stepX);
        scaled.Volume(t, p, x);
        EXPECT_NEAR(scaled.dtvdt, fdT, 1e-7 * (1.0 + std::fabs(fdT))) << t << " " << p << " " << x;
        EXPECT_NEAR(scaled.dtvdp, fdP, 1e-6 * (1.0 + std::fabs(fdP))) << t << " " << p << " " << x;
        EXPECT_NEAR(scaled.dtvdx, fdX, 1e-6 * (1.0 + std::fabs(fdX))) << t << " " << p << " " << x;
    }
}

}  // namespace
}  // namespace brinovex
