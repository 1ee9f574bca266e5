// Propagated standard deviations: one step of σ each way through the same computation,
// half the difference per input, inputs combined in quadrature.
#include <gtest/gtest.h>

#include <cmath>

#include "api/InclusionCalculation.h"
#include "api/Uncertainty.h"

namespace brinovex {
namespace {

Measurement liquid(double salinity, double th, double thSd) {
    Measurement m;
    m.salinity = salinity;
    m.homogenization = th;
    m.homogenizationSd = thSd;
    return m;
}

Measurement vapour(double salinity, double th, double thSd) {
    Measurement m = liquid(salinity, th, thSd);
    m.toVapour = true;
    return m;
}

Measurement iceLiquid(double tmIce, double tmIceSd, double th, double thSd) {
    Measurement m = liquid(0.0, th, thSd);
    m.fromIceMelting = true;
    m.iceMelting = tmIce;
    m.iceMeltingSd = tmIceSd;
    return m;
}

Measurement threePhase(double tmHalite, double tmHaliteSd, double th, double thSd) {
    Measurement m;
    m.type = Measurement::Type::threePhase;
    m.haliteDissolution = tmHalite;
    m.haliteDissolutionSd = tmHaliteSd;
    m.homogenization = th;
    m.homogenizationSd = thSd;
    return m;
}

Uncertainty::Spread spreadOf(const Measurement& m) {
    return Uncertainty::propagate(m);
}

TEST(Uncertainty, NothingIsPropagatedWithoutAStatedDeviation) {
    const Uncertainty::Spread s = spreadOf(liquid(10.0, 200.0, 0.0));
    EXPECT_FALSE(s.propagated);
    EXPECT_EQ(s.failedInput, "");
}

// For a small σ the result is σ times the slope of the computation, taken here from a step
// of a hundredth of a degree.
TEST(Uncertainty, IsTheDeviationTimesTheSlope) {
    const struct {
        Measurement m;
        double slopeStep;
        const char* why;
    } cases[] = {
        {liquid(10.0, 200.0, 0.5), 0.01, "liquid, th only"},
        {iceLiquid(-3.5, 0.0, 150.5, 1.0), 0.01, "liquid, th only"},
        {vapour(0.5, 430.0, 0.5), 0.01, "vapour"},
        {threePhase(300.0, 0.0, 400.0, 1.0), 0.01, "halite first, th"},
        {threePhase(350.0, 0.0, 200.0, 1.0), 0.01, "bubble first, th"},
    };
    for (const auto& c : cases) {
        const Uncertainty::Spread s = spreadOf(c.m);
        ASSERT_TRUE(s.propagated) << c.why;
        InclusionModels models;
        Measurement up = c.m;
        Measurement down = c.m;
        up.homogenization += c.slopeStep;
        down.homogenization -= c.slopeStep;
        const InclusionResult u = InclusionCalculation::compute(models, up).inclusion;
        const InclusionResult d = InclusionCalculation::compute(models, down).inclusion;
        const double sigma = c.m.homogenizationSd;
        const double perDegree = sigma / (2 * c.slopeStep);
        EXPECT_NEAR(s.pressure, std::fabs(u.p - d.p) * perDegree, 0.01 * s.pressure) << c.why;
        EXPECT_NEAR(s.density, std::fabs(u.rho - d.rho) * 0.001 * perDegree, 0.01 * s.density)
            << c.why;
        EXPECT_NEAR(s.salinity, std::fabs(u.wt - d.wt) * perDegree, 1e-9 + 0.01 * s.salinity)
            << c.why;
    }
}

TEST(Uncertainty, AnEnteredSalinityHasNoSpreadFromTh) {
    const Uncertainty::Spread s = spreadOf(liquid(10.0, 200.0, 2.0));
    EXPECT_EQ(s.salinity, 0.0);
    EXPECT_GT(s.density, 0.0);
    EXPECT_GT(s.pressure, 0.0);
}

TEST(Uncertainty, InputsAddInQuadrature) {
    const struct {
        Measurement both, first, second;
        const char* why;
    } cases[] = {
        {iceLiquid(-3.5, 0.2, 150.5, 1.0), iceLiquid(-3.5, 0.2, 150.5, 0.0),
         iceLiquid(-3.5, 0.0, 150.5, 1.0), "tm_ice and th"},
        {threePhase(350.0, 2.0, 200.0, 1.0), threePhase(350.0, 2.0, 200.0, 0.0),
         threePhase(350.0, 0.0, 200.0, 1.0), "tm_halite and th, bubble first"},
    };
    for (const auto& c : cases) {
        const Uncertainty::Spread both = spreadOf(c.both);
        const Uncertainty::Spread a = spreadOf(c.first);
        const Uncertainty::Spread b = spreadOf(c.second);
        EXPECT_NEAR(both.salinity, std::hypot(a.salinity, b.salinity), 1e-12) << c.why;
        EXPECT_NEAR(both.density, std::hypot(a.density, b.density), 1e-12) << c.why;
        EXPECT_NEAR(both.pressure, std::hypot(a.pressure, b.pressure), 1e-9) << c.why;
        EXPECT_GT(a.salinity, 0.0) << c.why;
    }
}

TEST(Uncertainty, ANeighbourWithoutAResultLeavesTheSpreadOut) {
    const struct {
        Measurement m;
        const char* failedInput;
        const char* why;
    } cases[] = {
        {vapour(0.01, 380.0, 7.0), "th", "th - σ falls below the critical temperature of water"},
        {threePhase(300.0, 1.0, 300.5, 0.0), "tm_halite",
         "tm_halite + σ would make the bubble vanish last"},
        {threePhase(300.0, 0.0, 300.5, 1.0), "th", "th - σ would make the bubble vanish last"},
        {threePhase(350.0, 60.0, 300.0, 0.0), "tm_halite",
         "tm_halite - σ would make the halite dissolve first"},
    };
    for (const auto& c : cases) {
        InclusionModels models;
        ASSERT_TRUE(InclusionCalculation::compute(models, c.m).ok) << c.why;
        const Uncertainty::Spread s = spreadOf(c.m);
        EXPECT_FALSE(s.propagated) << c.why;
        EXPECT_EQ(s.failedInput, c.failedInput) << c.why;
    }
}

}  // namespace
}  // namespace brinovex
