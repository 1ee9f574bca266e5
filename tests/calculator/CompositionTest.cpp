#include <gtest/gtest.h>

#include "calculator/Composition.h"

namespace brinovex {
namespace {

TEST(Composition, SalinityAndMoleFraction) {
    const struct {
        double weightPercent;
        double moleFraction;
        double tolerance;
        const char* note;
    } cases[] = {
        {0.0, 0.0, 0.0, "pure water"},
        {10.0, 0.0331, 5e-5, "rounded published value"},
        {23.2, 0.0852, 5e-5, "rounded published value"},
        {100.0, 1.0, 0.0, "pure NaCl"},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Composition::moleFraction(c.weightPercent), c.moleFraction, c.tolerance)
            << c.note;
    }
}

TEST(Composition, WeightPercentInvertsMoleFraction) {
    for (double wt : {0.0, 0.5, 7.86, 23.18, 26.4, 50.0, 99.0}) {
        EXPECT_NEAR(Composition::weightPercent(Composition::moleFraction(wt)), wt,
                    1e-12 * (1 + wt));
    }
}

// One mole of NaCl (58.443 g) in a kilogram of water is 58.443 g in 1058.443 g of solution.
TEST(Composition, MolalityCountsTheWaterNotTheSolution) {
    EXPECT_NEAR(Composition::molality(100 * 58.443 / 1058.443), 1.0, 1e-14);
    EXPECT_EQ(Composition::molality(0.0), 0.0);
    EXPECT_NEAR(Composition::molality(26.3), 6.11, 0.01) << "halite saturation near 25 °C";
}

TEST(Composition, IceMeltingIgnoresTheSign) {
    const struct {
        double melting;
        double salinity;
        double tolerance;
    } cases[] = {
        {0.0, 0.0, 0.0},       {-21.2, 23.18, 0.005},   {21.2, 23.18, 0.005},
        {-10.0, 13.94, 0.005}, {-5.0, 7.864625, 1e-12},  // 1.78*5 - 0.0442*25 + 0.000557*125
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Composition::salinityFromIceMelting(c.melting), c.salinity, c.tolerance)
            << c.melting;
    }
    EXPECT_NEAR(Composition::moleFraction(Composition::salinityFromIceMelting(-21.2)), 0.0851,
                5e-5);
}

TEST(Composition, MassDensityOfPureWater) {
    // 18.015 g/mol in 18.069 cm3/mol is 997.0 kg/m3.
    EXPECT_NEAR(Composition::massDensity(0.0, 18.069), 997.01, 0.01);
    EXPECT_DOUBLE_EQ(Composition::massDensity(1.0, 58.443), 1000.0);
}

}  // namespace
}  // namespace brinovex
