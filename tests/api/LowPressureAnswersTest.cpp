// Concentrated brines near boiling, where basinal and Mississippi-Valley-type brines homogenize
// (20-26 wt.% NaCl, Th 60-150 °C, Ph 0.3-5 bar): a liquid there has a liquid's density,
// compressibility and enthalpy, its inclusion the density of its fluid at 1 bar, its isochore a
// brine's slope; and every quick answer gives the numbers of one fluid.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "api/Brine.h"
#include "api/Inclusion.h"
#include "api/PhaseCurves.h"

namespace brinovex {
namespace {

TEST(LowPressureLiquid, ConcentratedBrineJustAboveItsBubblePressureIsALiquid) {
    // 26 wt.% at 75 °C boils at 0.296 bar. Its density there once came out 0.68 % below that
    // at 1 bar, a compressibility of 0.05 per bar; a brine's is about 2e-5.
    Brine brine;
    const Brine::State atOneBar = brine.at(75.0, 1.0, 26.0);
    ASSERT_EQ(atOneBar.refusal, "");
    double previous = 0.0;
    for (const double p : {0.2962, 0.31, 0.355, 0.444, 0.592, 1.0, 2.0, 5.0, 16.0, 50.0}) {
        const Brine::State s = brine.at(75.0, p, 26.0);
        ASSERT_EQ(s.refusal, "") << p;
        EXPECT_EQ(s.fluid, "liquid") << p;
        EXPECT_GT(s.density, previous) << p << " bar";
        const double compressibility = (s.density / atOneBar.density - 1.0) / (p - 1.0);
        if (p != 1.0) {
            EXPECT_GT(compressibility, 5e-6) << p << " bar";
            EXPECT_LT(compressibility, 5e-5) << p << " bar";
        }
        previous = s.density;
    }
}

TEST(LowPressureLiquid, InclusionsHomogenizingBelowOneBarHaveTheirFluidsDensityThere) {
    PhaseCurves curves;
    Brine brine;
    const struct {
        double salinity, th;
    } cases[] = {{26.0, 75.0}, {26.0, 90.0}, {23.0, 60.0}, {21.0, 95.0}, {20.0, 25.0}};
    for (const auto& c : cases) {
        Inclusion inclusion;
        Measurement m;
        m.salinity = c.salinity;
        m.homogenization = c.th;
        const InclusionOutcome& outcome = inclusion.compute(m);
        ASSERT_TRUE(outcome.ok) << c.salinity << " wt.%, Th " << c.th;
        const double ph = outcome.inclusion.p;
        ASSERT_LT(ph, 1.0) << c.salinity << " wt.%, Th " << c.th;
        // Between Ph and 1 bar a liquid's density changes by its compressibility, a few 1e-5
        // per bar: within 5e-5 altogether.
        const double atOneBar = brine.at(c.th, 1.0, c.salinity).density;
        EXPECT_NEAR(outcome.inclusion.rho * 0.001 / atOneBar, 1.0, 5e-5)
            << c.salinity << " wt.%, Th " << c.th;
        // Heated one degree past Th the inclusion gains the pressure alpha/kappa gives a brine
        // (10-35 bar: the correlation's compressibility of concentrated brines at 16 bar, which
        // the liquid carries down, is about 0.4 of water's), and stays in the one-phase field.
        // The first step once was 0.01-0.5 bar.
        const Inclusion::Isochore isochore = inclusion.isochore();
        ASSERT_GE(isochore.rows.size(), 100u);
        EXPECT_EQ(isochore.ending, "");
        const double firstStep = isochore.rows[1].p - isochore.rows[0].p;
        EXPECT_GT(firstStep, 8.0) << c.salinity << " wt.%, Th " << c.th;
        EXPECT_LT(firstStep, 35.0) << c.salinity << " wt.%, Th " << c.th;
        for (std::size_t i = 1; i < 5; ++i) {
            const Inclusion::Row& row = isochore.rows[i];
            EXPECT_GT(row.p, curves.bubblePressure(row.t, c.salinity).pressure) << row.t;
        }
    }
}

TEST(LowPressureLiquid, TheSavedIsochoreIsTheConstantVolumeIsochore) {
    // Rows once drifted from the constant-volume pressure by up to 34 bar.
    const struct {
        double salinity, th, t;
    } cases[] = {{26.0, 200.0, 445.0}, {5.0, 100.0, 345.0}, {18.63, 148.0, 198.0}};
    for (const auto& c : cases) {
        Inclusion inclusion;
        Measurement m;
        m.salinity = c.salinity;
        m.homogenization = c.th;
        ASSERT_TRUE(inclusion.compute(m).ok);
        const Inclusion::Isochore isochore = inclusion.isochore();
        const std::size_t i = static_cast<std::size_t>(c.t - c.th);
        ASSERT_LT(i, isochore.rows.size());
        ASSERT_EQ(isochore.rows[i].t, c.t);
        const Inclusion::Trapping solved = inclusion.pressureAt(c.t);
        ASSERT_EQ(solved.refusal, "");
        EXPECT_NEAR(isochore.rows[i].p, solved.value, 6.0) << c.salinity << " wt.%, Th " << c.th;
    }
}

TEST(OneStatePerAnswer, EveryNumberBelongsToTheFluidNamed) {
    Brine brine;
    const struct {
        double t, p, wt;
        const char* fluid;
    } cases[] = {
        {25.0, 0.0228, 20.0, "liquid"},              // just above the bubble pressure
        {10.0, 0.0118, 2.839, "metastable liquid"},  // just below it
        {75.0, 0.385602, 0.01, "metastable vapour"},
        {100.0, 1.01322, 0.0, "liquid"},  // water boils at 1.013199 bar here
        {350.0, 165.2112, 0.0, "vapour"},
        {60.0, 0.1, 25.0, "metastable liquid"},  // below the three-phase pressure
        {200.0, 500.0, 10.0, "liquid"},
        {400.0, 250.0, 20.0, "liquid"},
    };
    for (const auto& c : cases) {
        const Brine::State s = brine.at(c.t, c.p, c.wt);
        const std::string what = std::to_string(c.t) + " C, " + std::to_string(c.p) + " bar, " +
                                 std::to_string(c.wt) + " wt.% (" + s.phase + ")";
        ASSERT_EQ(s.refusal, "") << what;
        EXPECT_EQ(s.fluid, c.fluid) << what;
        EXPECT_TRUE(std::isfinite(s.enthalpy) && s.enthalpy != 0.0) << what;
        EXPECT_TRUE(std::isfinite(s.heatCapacity) && s.heatCapacity > 0.0) << what;
        const bool liquid = std::string(c.fluid).find("liquid") != std::string::npos;
        if (liquid) {
            EXPECT_GT(s.density, 0.5) << what;
            EXPECT_LT(s.enthalpy, 1.7e6) << what;  // steam would have 2.5-2.8 MJ/kg
        } else {
            EXPECT_LT(s.density, 0.2) << what;
            EXPECT_GT(s.enthalpy, 2.0e6) << what;
        }
    }
    // A liquid near boiling once had the enthalpy of steam (2.548e6 J/kg, 1584 J/(kg K)).
    const Brine::State nearBoiling = brine.at(25.0, 0.0228, 20.0);
    EXPECT_NEAR(nearBoiling.enthalpy, 1.0e5, 3e4);
    EXPECT_NEAR(nearBoiling.heatCapacity, 3300.0, 300.0);
}

TEST(OneStatePerAnswer, NoNumberWhereTheModelsGiveNone) {
    Brine brine;
    const struct { double t, p, wt; } cases[] = {{3000.0, 500.0, 10.0}, {200.0, 50000.0, 10.0}};
    for (const auto& c : cases) {
        const Brine::State s = brine.at(c.t, c.p, c.wt);
        EXPECT_NE(s.refusal, "") << c.t << " C, " << c.p << " bar";
        EXPECT_TRUE(std::isnan(s.density) && std::isnan(s.enthalpy) && std::isnan(s.heatCapacity))
            << c.t << " C, " << c.p << " bar";
    }
}

}  // namespace
}  // namespace brinovex
