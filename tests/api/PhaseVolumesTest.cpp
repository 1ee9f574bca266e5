// An inclusion at room temperature as the microscope shows it: the volume fractions its bulk
// salinity and density make, and the reverse, the density, Th and Ph of an inclusion from its
// salinity and the vapour fraction seen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "api/Inclusion.h"
#include "api/MonteCarlo.h"
#include "api/Uncertainty.h"

namespace brinovex {
namespace {

Measurement twoPhase(double salinity, double th, bool toVapour = false) {
    Measurement m;
    m.salinity = salinity;
    m.homogenization = th;
    m.toVapour = toVapour;
    return m;
}

Measurement threePhase(double tmHalite, double th) {
    Measurement m;
    m.type = Measurement::Type::threePhase;
    m.haliteDissolution = tmHalite;
    m.homogenization = th;
    return m;
}

struct Case {
    Measurement m;
    const char* what;
};

const Case cases[] = {
    {twoPhase(0.0, 150.0), "pure water"},
    {twoPhase(5.0, 120.0), "dilute liquid"},
    {twoPhase(10.0, 200.0), "the standard run"},
    {twoPhase(20.0, 350.0), "hot brine"},
    {twoPhase(25.0, 60.0), "nearly saturated, low Th"},
    {twoPhase(3.0, 420.0, true), "vapour-rich, homogenizes into the vapour"},
    {threePhase(250.0, 300.0), "halite dissolves first: halite at 20 °C"},
};

// Fractions that add to the whole, a degree of fill that is the liquid's share, and the
// reverse that gives the inclusion back: its density, Th and Ph, and the same fractions.
TEST(PhaseVolumes, RoundTripFractionsDensityFractions) {
    for (const Case& c : cases) {
        Inclusion inclusion;
        const InclusionOutcome outcome = inclusion.compute(c.m);
        ASSERT_TRUE(outcome.ok) << c.what << ": " << outcome.refusal;
        const Inclusion::PhaseVolumes seen = inclusion.phaseVolumes();
        ASSERT_EQ(seen.refusal, "") << c.what;
        EXPECT_NEAR(seen.vapour + seen.liquid + seen.halite, 100.0, 1e-9) << c.what;
        EXPECT_NEAR(seen.degreeOfFill, seen.liquid / 100.0, 1e-15) << c.what;
        EXPECT_GT(seen.vapour, 0.0) << c.what;
        EXPECT_GT(seen.liquid, 0.0) << c.what;
        EXPECT_EQ(seen.halite > 0.0, outcome.inclusion.wt > 26.5) << c.what;

        Inclusion reverse;
        const Inclusion::FromVapour back =
            reverse.computeFromVapour(outcome.inclusion.wt, seen.vapour);
        ASSERT_EQ(back.refusal, "") << c.what;
        EXPECT_NEAR(back.density, outcome.inclusion.rho / 1000.0, 1e-9) << c.what;
        EXPECT_NEAR(back.homogenization, outcome.inclusion.t, 1e-5) << c.what;
        EXPECT_NEAR(back.pressure, outcome.inclusion.p, 1e-5 * outcome.inclusion.p) << c.what;
        EXPECT_EQ(back.toVapour, !outcome.inclusion.liquid) << c.what;
        ASSERT_TRUE(reverse.outcome().ok) << c.what;
        const Inclusion::PhaseVolumes again = reverse.phaseVolumes();
        ASSERT_EQ(again.refusal, "") << c.what;
        EXPECT_NEAR(again.vapour, seen.vapour, 1e-7) << c.what;
        EXPECT_NEAR(again.halite, seen.halite, 1e-7) << c.what;
        // The inclusion found has an isochore of its own.
        EXPECT_GT(reverse.isochore().rows.size(), 1u) << c.what;
    }
}

// The standard run seen at 20 and at 100 °C: the bubble shrinks as the liquid expands.
TEST(PhaseVolumes, TheBubbleShrinksOnHeating) {
    Inclusion inclusion;
    ASSERT_TRUE(inclusion.compute(twoPhase(10.0, 200.0)).ok);
    const Inclusion::PhaseVolumes cold = inclusion.phaseVolumes(20.0);
    const Inclusion::PhaseVolumes warm = inclusion.phaseVolumes(100.0);
    ASSERT_EQ(cold.refusal, "");
    ASSERT_EQ(warm.refusal, "");
    EXPECT_GT(cold.vapour, warm.vapour);
    EXPECT_EQ(cold.t, 20.0);
}

TEST(PhaseVolumes, TheFractionsUncertaintyReachesDensityThAndPh) {
    Inclusion inclusion;
    const Inclusion::FromVapour v = inclusion.computeFromVapour(10.0, 15.0, 2.0);
    ASSERT_EQ(v.refusal, "");
    // d(rho)/d(phiV) is the vapour's density less the liquid's: 2 vol.% of a liquid of about
    // 1.07 g/cm3 is 0.021 g/cm3.
    EXPECT_NEAR(v.densitySd, 0.0214, 0.001);
    EXPECT_GT(v.homogenizationSd, 5.0);
    EXPECT_GT(v.pressureSd, 0.0);
    const Inclusion::FromVapour none = inclusion.computeFromVapour(10.0, 15.0);
    EXPECT_TRUE(std::isnan(none.densitySd));
}

TEST(PhaseVolumes, ImpossibleFractionsAndStatesAreRefused) {
    Inclusion inclusion;
    const struct {
        double salinity, vapour, sd, room;
        const char* refusal;
    } refused[] = {
        {10.0, 100.0, 0.0, 20.0,
         "a vapour of 100 vol.% is no two-phase inclusion: it lies outside 0 to 100 vol.% (100: "
         "no liquid)"},
        {10.0, -1.0, 0.0, 20.0,
         "a vapour of -1 vol.% is no two-phase inclusion: it lies outside 0 to 100 vol.% (100: "
         "no liquid)"},
        {10.0, NAN, 0.0, 20.0,
         "a vapour of nan vol.% is no two-phase inclusion: it lies outside 0 to 100 vol.% (100: "
         "no liquid)"},
        {10.0, 20.0, -1.0, 20.0,
         "the vapour's standard deviation is not a finite number of 0 or more"},
        {120.0, 20.0, 0.0, 20.0, ""},
        {10.0, 20.0, 0.0, -300.0, "room temperature -300 C lies below absolute zero"},
    };
    for (const auto& r : refused) {
        const Inclusion::FromVapour v =
            inclusion.computeFromVapour(r.salinity, r.vapour, r.sd, r.room);
        EXPECT_NE(v.refusal, "") << r.salinity << " " << r.vapour;
        if (*r.refusal != '\0') {
            EXPECT_EQ(v.refusal, r.refusal);
        }
        EXPECT_TRUE(std::isnan(v.density));
        EXPECT_FALSE(inclusion.outcome().ok);
    }
    // A liquid inclusion that homogenizes below room temperature has no bubble there.
    ASSERT_TRUE(inclusion.compute(twoPhase(0.0, 10.0)).ok);
    const Inclusion::PhaseVolumes one = inclusion.phaseVolumes(20.0);
    EXPECT_EQ(one.refusal.rfind("the inclusion is one liquid at 20 C", 0), 0u) << one.refusal;
    // A vapour-rich dilute inclusion whose bubble would fill below the critical point of
    // water: the calculator answers no vapour homogenization there.
    const Inclusion::FromVapour steam = inclusion.computeFromVapour(1.0, 95.0);
    EXPECT_NE(steam.refusal, "");
}

// A measurement without Th (fromVapour) is the reverse's inclusion, whatever computes it: its
// outcome, the first-order spread of its vapour percentage, the Monte Carlo draws of it, and
// the meltings checked as for a measured Th.
TEST(PhaseVolumes, AMeasurementWithoutThIsTheReverse) {
    Measurement m;
    m.fromVapour = true;
    m.fromIceMelting = true;
    m.iceMelting = -6.6;
    m.vapourPercent = 15.0;
    m.vapourPercentSd = 2.0;
    Inclusion reverse;
    const Inclusion::FromVapour v = reverse.computeFromVapour(
        Inclusion::salinityFromIceMelting(-6.6), m.vapourPercent, m.vapourPercentSd);
    ASSERT_EQ(v.refusal, "");
    Inclusion inclusion;
    const InclusionOutcome outcome = inclusion.compute(m);
    ASSERT_TRUE(outcome.ok) << outcome.refusal;
    EXPECT_EQ(outcome.inclusion.rho / 1000.0, v.density);
    EXPECT_EQ(outcome.inclusion.t, v.homogenization);

    const Uncertainty::Spread spread = Uncertainty::propagate(m);
    ASSERT_TRUE(spread.propagated);
    EXPECT_NEAR(spread.homogenization, v.homogenizationSd, 1e-3 * v.homogenizationSd);
    EXPECT_EQ(spread.salinity, 0.0);  // the vapour does not move the ice melting's salinity

    MonteCarlo::Options options;
    options.draws = 200;
    const MonteCarlo::Result mc = MonteCarlo::run(m, options, spread);
    EXPECT_EQ(mc.notDrawn, "");
    EXPECT_EQ(mc.withResults, 200);
    // Linear enough over ±2 vol.%: the interval is the first order's ± 1.96 σ to 20 %.
    EXPECT_FALSE(mc.density.differs);
    EXPECT_LT(mc.density.low, v.density);
    EXPECT_GT(mc.density.high, v.density);

    m.iceMelting = -25.0;
    EXPECT_EQ(inclusion.compute(m).reason, InclusionOutcome::Reason::iceBelowEutectic);
    m.vapourPercent = 100.0;
    m.iceMelting = -6.6;
    EXPECT_EQ(inclusion.compute(m).reason, InclusionOutcome::Reason::noStateOfVapourFraction);
}

}  // namespace
}  // namespace brinovex
