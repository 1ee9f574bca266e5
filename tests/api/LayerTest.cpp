// The user-level layer answers in °C, bar, wt.% NaCl and g/cm3; its inverted curves and its
// trapping conditions are checked by their round trips, its refusals by their reasons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "api/Brine.h"
#include "api/Inclusion.h"
#include "api/PhaseCurves.h"
#include "api/PureWater.h"
#include "calculator/Composition.h"
#include "phaserelations/PsatWater.h"
#include "water/SaturationSolver.h"
#include "water/Water.h"

namespace brinovex {
namespace {

Measurement liquid(double salinity, double th) {
    Measurement m;
    m.salinity = salinity;
    m.homogenization = th;
    return m;
}

TEST(LayerCurves, InvertedCriticalCurveAndBubblePressureRoundTrip) {
    PhaseCurves curves;
    for (const double wt : {0.0, 1.0, 5.0, 15.0, 25.0}) {
        const auto of = curves.criticalPointOf(wt);
        ASSERT_EQ(of.refusal, "") << wt;
        const auto at = curves.criticalPointAt(of.temperature);
        EXPECT_NEAR(at.salinity, wt, 1e-9) << wt;
        EXPECT_EQ(at.pressure, of.pressure) << wt;
    }
    // The bubble pressure is the homogenization pressure of a liquid inclusion, and there the
    // liquid branch of the surface has the brine's salinity.
    const double p = curves.bubblePressure(200.0, 10.0).pressure;
    Inclusion inclusion;
    EXPECT_EQ(inclusion.compute(liquid(10.0, 200.0)).inclusion.p, p);
    EXPECT_NEAR(curves.surfaceAt(200.0, p).liquidSalinity, 10.0, 1e-7);
}

TEST(LayerCurves, PhasesAroundTheVapourLiquidSurface) {
    PhaseCurves curves;
    const double p = curves.bubblePressure(200.0, 10.0).pressure;  // 14.5 bar
    const struct {
        double t, p, wt;
        const char* phase;
    } cases[] = {
        {200.0, 100.0, 10.0, "liquid"},
        {200.0, p - 1.0, 10.0, "liquid + vapour"},
        {200.0, 10.0, 0.0, "vapour"},
        {25.0, 1.0, 30.0, "liquid + halite"},
        {500.0, 200.0, 5.0, "vapour + halite"},
        {500.0, 1000.0, 5.0, "supercritical fluid"},
        {500.0, 1000.0, 40.0, "liquid"},
        // Above the critical curve, at or above the critical temperature of its salinity, a fluid
        // of 0.951 g/cm3 is no vapour.
        {378.0, 4981.45, 0.0, "supercritical fluid"},
    };
    for (const auto& c : cases) {
        std::string refusal;
        EXPECT_EQ(curves.phaseAt(c.t, c.p, c.wt, refusal), c.phase)
            << c.t << " C, " << c.p << " bar, " << c.wt << " wt.%";
        EXPECT_EQ(refusal, "");
    }
}

// Whether a state lies above the vapour-liquid surface is settled by water's auxiliary vapour
// pressure wherever the pressure lies 1e-3 above it, and by the equation of state's saturation
// pressure within that margin: on either side of the surface's top, just outside the margin
// and just inside it, the field is the one the top itself gives.
TEST(LayerCurves, TheFieldsBesideTheTopOfTheSurfaceFollowItsPressure) {
    PhaseCurves curves;
    for (double t = 0.02; t < 373.0; t += 1.37) {
        double T = t;
        double P = 1.0;
        Water water(&T, &P);
        water.Update();
        const double top = PsatWater::pressure(water);  // bar
        // The premise: the auxiliary correlation lies within 1.4e-4 of the top.
        EXPECT_NEAR(auxVaporPressure(t + 273.15).p * 10.0 / top, 1.0, 1.4e-4) << t << " C";
        for (const double above : {1e-7, 5e-4, 2e-3}) {
            std::string refusal;
            EXPECT_EQ(curves.phaseAt(t, top * (1.0 + above), 0.0, refusal), "liquid")
                << t << " C, " << above << " above the vapour pressure";
            EXPECT_EQ(curves.phaseAt(t, top * (1.0 - above), 0.0, refusal), "vapour")
                << t << " C, " << above << " below the vapour pressure";
        }
    }
}

TEST(LayerRefusals, SayWhyAQuestionHasNoAnswer) {
    PhaseCurves curves;
    Brine brine;
    const struct {
        std::string refusal;
        const char* says;
    } cases[] = {
        {brine.at(-300.0, 1.0, 10.0).refusal, "below absolute zero"},
        {brine.at(25.0, 0.0, 10.0).refusal, "is not above 0"},
        {brine.at(25.0, 1.0, 120.0).refusal, "outside 0 to 100 wt.%"},
        {curves.criticalPointAt(300.0).refusal, "critical point of water"},
        {curves.criticalPointOf(60.0).refusal, "only above 1000 C"},
        {curves.surfaceAt(200.0, 100.0).refusal, "liquid and vapour coexist from"},
        {curves.bubblePressure(500.0, 1.0).refusal, "above the critical salinity"},
        {PureWater::saturationAtTemperature(400.0).refusal, "critical point (373.976 C)"},
        {PureWater::at(-5.0, 1.0).refusal, "is ice"},
    };
    for (const auto& c : cases) EXPECT_NE(c.refusal.find(c.says), std::string::npos) << c.refusal;
}

TEST(LayerBrine, DensitiesInTheUnitsOfTheBench) {
    Brine brine;
    // 20 wt.% at 25 °C and 1 bar: 1.1451 g/cm3 by Rogers & Pitzer 1982; the model 1.1459.
    EXPECT_NEAR(brine.at(25.0, 1.0, 20.0).density, 1.1459, 1e-4);
    // Pure water is water: saturated liquid at 100 °C, 0.9584 g/cm3.
    const auto saturation = PureWater::saturationAtTemperature(100.0);
    EXPECT_NEAR(saturation.pressure, 1.01325, 2e-3);
    EXPECT_NEAR(brine.at(100.0, 50.0, 0.0).density, PureWater::at(100.0, 50.0).density, 1e-12);
}

// One fluid gains density as it is compressed, from its bubble pressure up through the fitted
// range (5000 bar) and the extrapolation to 15 kbar. Beyond that the volume correlation's
// concentrated liquids expand as they are compressed (40 wt.% at 400 °C between 16 and 20
// kbar): a limit the README states, held here at its size.
TEST(LayerBrine, OneFluidGainsDensityWithPressureUpTo15Kbar) {
    Brine brine;
    for (double t : {1.0, 25.0, 200.0, 374.0, 400.0, 600.0, 800.0, 1000.0}) {
        for (double s : {0.0, 5.0, 10.0, 20.0, 30.0, 40.0, 60.0}) {
            Brine::State previous;
            for (double p = 250.0; p <= 15000.0; p += 250.0) {
                const Brine::State state = brine.at(t, p, s);
                const bool oneFluid =
                    state.refusal.empty() && state.phase.find('+') == std::string::npos;
                if (oneFluid && previous.phase == state.phase) {
                    EXPECT_GT(state.density, previous.density)
                        << state.phase << " of " << s << " wt.% at " << t << " C, " << p << " bar";
                }
                previous = oneFluid ? state : Brine::State{};
            }
        }
    }
    EXPECT_LT(brine.at(400.0, 20000.0, 40.0).density, brine.at(400.0, 16000.0, 40.0).density);
}

// Over every temperature and pressure a user can type, the branches of the vapour-liquid
// surface are salinities with the vapour the poorer, and every stable vapour is a gas: its
// compressibility factor PV/RT between that of the densest vapours (water's critical point
// has 0.23) and an ideal gas's. Above the melting point of halite and below the boiling
// pressure of liquid NaCl every mixture is a vapour.
TEST(LayerBrine, SurfaceBranchesAreSalinitiesAndVapoursAreGases) {
    PhaseCurves curves;
    Brine brine;
    for (double t = 0.5; t <= 1000.0; t += 20.0) {
        for (double p = 1e-4; p <= 5000.0; p *= 1.6) {
            const PhaseCurves::Surface s = curves.surfaceAt(t, p);
            if (s.refusal.empty()) {
                EXPECT_LE(s.vapourSalinity, s.liquidSalinity) << t << " C, " << p << " bar";
                EXPECT_GE(s.vapourSalinity, 0.0) << t << " C, " << p << " bar";
                EXPECT_LE(s.liquidSalinity, 100.0) << t << " C, " << p << " bar";
            }
            for (double wt : {0.0, 0.1, 1.0, 10.0, 30.0, 60.0}) {
                const Brine::State state = brine.at(t, p, wt);
                if (!state.refusal.empty() || state.fluid != "vapour") continue;
                const double z = p * state.molarVolume / (83.14462618 * (t + 273.15));
                EXPECT_GE(z, 0.1) << wt << " wt.% at " << t << " C, " << p << " bar";
                EXPECT_LE(z, 1.0 + 1e-3) << wt << " wt.% at " << t << " C, " << p << " bar";
            }
        }
    }
    std::string refusal;
    EXPECT_EQ(curves.fieldAt(900.0, 1e-3, 60.0, refusal), PhaseCurves::Field::vapour);
    EXPECT_EQ(refusal, "");
}

// Where the isochore meets an independent temperature, the fluid has exactly the inclusion's
// molar volume; the 1 °C table's row there is the same solve to 1e-7 of the pressure, and the
// temperature at that pressure is the inverse.
TEST(LayerTrapping, PressureAtATemperatureHoldsTheVolumeAndInverts) {
    Inclusion inclusion;
    const InclusionOutcome& o = inclusion.compute(liquid(10.0, 200.0));
    ASSERT_TRUE(o.ok);
    const auto table = inclusion.isochore();
    ASSERT_GT(table.rows.size(), 51u);
    const Inclusion::Row row = table.rows[50];  // 250 °C
    const auto trap = inclusion.pressureAt(row.t);
    ASSERT_EQ(trap.refusal, "");
    Brine brine;
    EXPECT_NEAR(trap.value, row.p, 1e-7 * row.p);
    EXPECT_NEAR(brine.at(row.t, trap.value, o.inclusion.wt).density, o.inclusion.rho * 0.001, 1e-9);
    const auto back = inclusion.temperatureAt(trap.value);
    ASSERT_EQ(back.refusal, "");
    EXPECT_NEAR(back.value, row.t, 1e-6);
    // The homogenization point itself is on the isochore.
    EXPECT_EQ(inclusion.pressureAt(o.inclusion.t).value, o.inclusion.p);

    const struct {
        std::string refusal;
        const char* says;
    } refusals[] = {
        {inclusion.pressureAt(150.0).refusal, "below the homogenization temperature"},
        {inclusion.pressureAt(950.0).refusal, "beyond the isochore's range"},
        {inclusion.pressureAt(800.0).refusal, "passes 5000 bar"},
        {inclusion.temperatureAt(10.0).refusal, "below the homogenization pressure"},
        {inclusion.temperatureAt(6000.0).refusal, "beyond the isochore's range"},
    };
    for (const auto& c : refusals) {
        EXPECT_NE(c.refusal.find(c.says), std::string::npos) << c.refusal;
    }
}

}  // namespace
}  // namespace brinovex
