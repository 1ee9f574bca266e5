#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mixture/MixtureVolumetrics.h"
#include "mixture/ScaledTemperature.h"
#include "water/Prop.h"
#include "water/Saturation.h"
#include "water/StateFromTp.h"
#include "water/Water.h"

namespace brinovex {
namespace {

constexpr double tMax = 594.6324429298147;  // °C, pressure maximum of the three-phase curve
constexpr double pMax = 390.1474443379598;  // bar

// A mixture model on its own state variables, updated once.
struct Mixture {
    double t, p, x;
    MixtureVolumetrics model{&t, &p, &x};
    Mixture(double t, double p, double x,
            MixtureVolumetrics::Phase phase = MixtureVolumetrics::Phase::asWaterIs)
        : t(t), p(p), x(x) {
        model.phase = phase;
        model.Update();
    }
};

// Pure water on its own state variables, updated once: the reference the mixture model maps onto.
struct PureWater {
    double t, p;
    Water water{&t, &p};
    PureWater(double t, double p) : t(t), p(p) { water.Update(); }
    double volume() const { return water.mw / water.base()->d; }
};

// Saturated liquid of water at a pressure in bar, straight from the water library.
struct SaturatedLiquid {
    Prop* liq = newProp('T', 'p', 0);
    Prop* vap = newProp('T', 'p', 0);
    explicit SaturatedLiquid(double pBar) { saturationAtP(pBar * 1e5, liq, vap); }
    ~SaturatedLiquid() {
        deleteProp(liq);
        deleteProp(vap);
    }
    double celsius() const { return liq->T - 273.15; }
};

// Temperature at which the volume-scaled temperature reaches a target, by bisection in a bracket
// where Tv rises with T (above about 50 °C).
double temperatureWithTv(double target, double p, double x, double lo, double hi) {
    ScaledTemperature scaled;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        scaled.Volume(mid, p, x);
        (scaled.tv < target ? lo : hi) = mid;
    }
    const double t = 0.5 * (lo + hi);
    scaled.Volume(t, p, x);
    EXPECT_NEAR(scaled.tv, target, 1e-9) << "no temperature in the bracket reaches this Tv";
    return t;
}

// ∂v/∂T of the correlation at (T, P, X): what the model gives there when it does not extrapolate.
double correlationDvdt(double t, double p, double x) {
    ScaledTemperature scaled;
    scaled.Volume(t, p, x);
    const PureWater reference(scaled.tv, p);
    return reference.water.dvdt() * scaled.dtvdt;
}

TEST(MixtureVolumetrics, PureWaterIsReproduced) {
    const double states[][2] = {
        {25.0, 1.0}, {100.0, 50.0}, {300.0, 500.0}, {450.0, 300.0}, {700.0, 10.0}, {650.0, 100.0},
    };
    for (const auto& s : states) {
        Mixture mixture(s[0], s[1], 0.0);
        const PureWater reference(s[0], s[1]);
        MixtureVolumetrics& m = mixture.model;
        SCOPED_TRACE(testing::Message() << s[0] << " °C, " << s[1] << " bar");
        EXPECT_EQ(m.v, reference.volume());
        EXPECT_EQ(m.dvdt, reference.water.dvdt());
        EXPECT_EQ(m.dvdp, reference.water.dvdp() * 1e5);
        EXPECT_EQ(m.h(), reference.water.base()->h);
        EXPECT_EQ(m.cp(), reference.water.base()->cp);
    }
}

// The three derivatives against central differences of v. Where the correlation applies they are
// analytic through Tv, limited by the water model's own forward differences of 0.01 K and 0.01 bar;
// the extrapolated branches are forward differences themselves and see the curvature of v.
TEST(MixtureVolumetrics, DerivativesMatchCentralDifferences) {
    struct Case {
        double t, p, x;
        double tolerance;  // relative
        const char* reason;
    };
    const Case cases[] = {
        {300.0, 500.0, 0.1, 1e-3, "correlation"},
        {200.0, 100.0, 0.3, 1e-3, "correlation, dv/dP > 0"},
        {450.0, 1000.0, 0.2, 1e-3, "correlation"},
        {100.0, 20.0, 0.05, 1e-3, "correlation"},
        {600.0, 500.0, 0.4, 1e-3, "correlation above Tmax, above Pmax"},
        {25.0, 1.0, 0.01, 1e-3, "correlation below boiling"},
        {650.0, 100.0, 0.3, 1e-3, "logarithmic extrapolation"},
        {620.0, 5.0, 0.2, 1e-3, "logarithmic extrapolation"},
        {300.0, 10.0, 0.05, 2e-2, "cubic extrapolation, curved in P at low pressure"},
        {350.0, 10.0, 0.3, 1e-3, "liquid continued from 16 bar"},
        {75.0, 0.3, 0.0977, 1e-3, "26 wt.% near boiling, continued from 16 bar"},
        {300.0, 5.0, 0.05, 1e-3, "continued from the cubic at its anchor, 6.25 bar"},
        {25.0, 0.1, 0.07, 1e-3, "20 wt.%, continued from its anchor at 12.25 bar"},
        {100.0, 0.5, 0.01, 1e-3, "3 wt.% past boiling below 1 bar, continued from 1 bar"},
    };
    const double stepT = 0.1, stepP = 0.1, stepX = 1e-4;
    auto v = [](double t, double p, double x) { return Mixture(t, p, x).model.v; };
    for (const auto& c : cases) {
        const double t = c.t, p = c.p, x = c.x;
        SCOPED_TRACE(testing::Message()
                     << t << " °C, " << p << " bar, X = " << x << ": " << c.reason);
        Mixture center(t, p, x);
        const double fdT = (v(t + stepT, p, x) - v(t - stepT, p, x)) / (2.0 * stepT);
        const double fdP = (v(t, p + stepP, x) - v(t, p - stepP, x)) / (2.0 * stepP);
        const double fdX = (v(t, p, x + stepX) - v(t, p, x - stepX)) / (2.0 * stepX);
        EXPECT_NEAR(center.model.dvdt, fdT, c.tolerance * std::fabs(fdT));
        EXPECT_NEAR(center.model.dvdp, fdP, c.tolerance * std::fabs(fdP));
        EXPECT_NEAR(center.model.dvdx, fdX, c.tolerance * std::fabs(fdX));
    }
}

// The branch shows in dvdt: analytic (exactly the correlation's) unless the volume is extrapolated,
// where it is a forward difference of the extrapolation.
TEST(MixtureVolumetrics, BranchLimitsAreStrict) {
    struct Case {
        double t, p, x;
        bool extrapolated;
        const char* reason;
    };
    const Case cases[] = {
        {tMax, 100.0, 0.3, false, "T = Tmax is not above it"},
        {std::nextafter(tMax, 1e3), 100.0, 0.3, true, "just above Tmax"},
        {650.0, pMax, 0.3, false, "P = Pmax is not below it"},
        {650.0, std::nextafter(pMax, 0.0), 0.3, true, "just below Pmax"},
        {650.0, 100.0, 0.1, false, "X = 0.1 is not above it"},
        {650.0, 100.0, std::nextafter(0.1, 1.0), true, "just above X = 0.1"},
        {350.0, 16.0, 0.3, false, "P = 16 bar is not below it"},
        {350.0, std::nextafter(16.0, 0.0), 0.3, true, "just below 16 bar"},
        {300.0, 10.0, 0.0001, false, "X = 0.0001 is not above it"},
        {300.0, 10.0, 0.0001 + 1e-9, true, "just above X = 0.0001"},
        {20.0, 10.0, 0.05, false, "Tv below boiling at 10 bar, above the anchor of 6.25 bar"},
        {20.0, 10.0, 0.3, true, "a liquid below 16 bar continued from 16 bar"},
        {20.0, 6.25, 0.05, false, "at its anchor pressure"},
        {20.0, std::nextafter(6.25, 0.0), 0.05, true, "just below its anchor pressure"},
    };
    for (const auto& c : cases) {
        const Mixture mixture(c.t, c.p, c.x);
        const double analytic = correlationDvdt(c.t, c.p, c.x);
        if (c.extrapolated) {
            EXPECT_NE(mixture.model.dvdt, analytic) << c.reason;
        } else {
            EXPECT_EQ(mixture.model.dvdt, analytic) << c.reason;
        }
    }
}

// Below Pmax the hot brine's volume continues the correlation with a logarithm in pressure that
// takes the correlation's value and slope at Pmax and its value at 1000 bar.
TEST(MixtureVolumetrics, LogarithmicExtrapolationJoinsTheCorrelation) {
    const double states[][2] = {{650.0, 0.3}, {700.0, 0.5}, {600.0, 0.15}};
    for (const auto& s : states) {
        const double t = s[0], x = s[1];
        SCOPED_TRACE(testing::Message() << t << " °C, X = " << x);
        const Mixture atPmax(t, pMax, x);  // correlation
        const Mixture justBelow(t, std::nextafter(pMax, 0.0), x);
        const double v1 = atPmax.model.v;
        EXPECT_NEAR(justBelow.model.v, v1, 1e-12 * v1) << "value at Pmax";
        // The forward difference of 0.01 bar sees the logarithm's curvature.
        EXPECT_NEAR(justBelow.model.dvdp, atPmax.model.dvdp, 1e-4 * std::fabs(atPmax.model.dvdp))
            << "slope at Pmax";

        // Recover b and c of v1 + b (P - Pmax) + c (ln(P + 1000) - ln(Pmax + 1000)) from two
        // extrapolated values; the same curve must pass through the correlation at 1000 bar.
        const double pa = 100.0, pb = 300.0;
        const double l1 = std::log(pMax + 1000.0);
        const double ya = Mixture(t, pa, x).model.v - v1, yb = Mixture(t, pb, x).model.v - v1;
        const double a11 = pa - pMax, a12 = std::log(pa + 1000.0) - l1;
        const double a21 = pb - pMax, a22 = std::log(pb + 1000.0) - l1;
        const double det = a11 * a22 - a12 * a21;
        const double b = (ya * a22 - a12 * yb) / det;
        const double c = (a11 * yb - a21 * ya) / det;
        const double at1000 = v1 + b * (1000.0 - pMax) + c * (std::log(2000.0) - l1);
        const double v2 = Mixture(t, 1000.0, x).model.v;
        EXPECT_NEAR(at1000, v2, 1e-9 * v2) << "value at 1000 bar";
    }
}

// The cubic in Tv starts from the saturated liquid of water at P. A liquid takes the continuation
// in pressure instead; the cubic remains for a fluid not asked to be liquid.
TEST(MixtureVolumetrics, CubicExtrapolationStartsAtSaturatedLiquid) {
    const double states[][2] = {{10.0, 0.05}, {2.0, 0.02}, {15.0, 0.07}};
    for (const auto& s : states) {
        const double p = s[0], x = s[1];
        SCOPED_TRACE(testing::Message() << p << " bar, X = " << x);
        const SaturatedLiquid saturated(p);
        const double t = temperatureWithTv(saturated.celsius(), p, x, 50.0, 800.0);
        const Mixture mixture(t, p, x, MixtureVolumetrics::Phase::vapour);
        const double vS = 18015.0 / saturated.liq->d;
        EXPECT_NEAR(mixture.model.v, vS, 1e-10 * vS);
        // Its slope is a fit of the liquid's thermal expansion at saturation, close to the
        // correlation's just below boiling (one kelvin lower in T).
        const double liquidSlope = correlationDvdt(t - 1.0, p, x);
        EXPECT_NEAR(mixture.model.dvdt, liquidSlope, 0.02 * liquidSlope);
    }
}

// When Tv passes the critical temperature of water the water model stops refreshing its saturation
// records; the cubic must still start from the saturated liquid at P, so the volume stays
// continuous there, even on a fresh object. Dilute brines (X <= 0.1) reach such Tv at low pressure.
TEST(MixtureVolumetrics, CubicExtrapolationIsContinuousAcrossCriticalTv) {
    const double states[][2] = {{10.0, 0.05}, {2.0, 0.02}, {15.0, 0.001}};
    for (const auto& s : states) {
        const double p = s[0], x = s[1];
        SCOPED_TRACE(testing::Message() << p << " bar, X = " << x);
        const double t = temperatureWithTv(373.976, p, x, 50.0, 1000.0);
        const double delta = 1e-3;
        const Mixture below(t - delta, p, x, MixtureVolumetrics::Phase::vapour);
        const Mixture above(t + delta, p, x, MixtureVolumetrics::Phase::vapour);
        ASSERT_TRUE(std::isfinite(above.model.v));
        EXPECT_NE(below.model.dvdt, correlationDvdt(t - delta, p, x)) << "extrapolated below";
        EXPECT_NE(above.model.dvdt, correlationDvdt(t + delta, p, x)) << "extrapolated above";
        const double step = 2.0 * delta * below.model.dvdt;
        EXPECT_NEAR(above.model.v - below.model.v, step, 1e-3 * std::fabs(step));
    }
}

// States for the enthalpy step: each volume branch, and pure NaCl liquid.
constexpr double enthalpyStates[][3] = {
    {300.0, 500.0, 0.1},  // correlation
    {25.0, 1.0, 0.05},    // correlation, below boiling
    {650.0, 100.0, 0.3},  // logarithmic extrapolation
    {300.0, 10.0, 0.05},  // cubic extrapolation
    {350.0, 10.0, 0.3},   // continued from 16 bar
    {500.0, 800.0, 1.0},  // X = 1: Th = q10 + q20 T
};

// The enthalpy is that of water at (Th, P) in every volume branch, including after the logarithmic
// extrapolation has left water at 1000 bar, where water there is the same fluid as the volume.
TEST(MixtureVolumetrics, EnthalpyIsWaterAtScaledTemperature) {
    for (const auto& s : enthalpyStates) {
        if (s[1] == 10.0) continue;  // liquids whose Th lies past water's boiling point: below
        SCOPED_TRACE(testing::Message() << s[0] << " °C, " << s[1] << " bar, X = " << s[2]);
        Mixture mixture(s[0], s[1], s[2]);
        ScaledTemperature scaled;
        scaled.Enthalpy(s[0], s[1], s[2]);
        const PureWater reference(scaled.th, s[1]);
        EXPECT_EQ(mixture.model.h(), reference.water.base()->h);
        EXPECT_EQ(mixture.model.cp(), scaled.q2 * reference.water.base()->cp);
        EXPECT_EQ(mixture.model.tScaled, scaled.th);
        EXPECT_EQ(mixture.model.pWater, s[1]);
    }
}

// A liquid whose Th lies past the boiling point of water at P has the enthalpy of water's
// superheated liquid there, not that of steam (a 20 wt.% brine at 25 °C near its vapour
// pressure once had 2.5 MJ/kg); a vapour whose Th lies below it, that of supercooled vapour.
TEST(MixtureVolumetrics, EnthalpyIsOfTheSameFluidAsTheVolume) {
    const struct {
        double t, p, x;
        MixtureVolumetrics::Phase phase;
        int side;
    } cases[] = {
        {300.0, 10.0, 0.05, MixtureVolumetrics::Phase::asWaterIs, kLiquidSide},
        {350.0, 10.0, 0.3, MixtureVolumetrics::Phase::asWaterIs, kLiquidSide},
        {25.0, 0.0228, 0.07155, MixtureVolumetrics::Phase::liquid, kLiquidSide},
        {75.0, 0.385602, 3.1e-5, MixtureVolumetrics::Phase::asWaterIs, kVaporSide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " °C, " << c.p << " bar, X = " << c.x);
        double t = c.t, p = c.p, x = c.x;
        MixtureVolumetrics model(&t, &p, &x);
        model.phase = c.phase;
        model.Update();
        EXPECT_EQ(model.side() == MixtureVolumetrics::Side::liquid, c.side == kLiquidSide);
        ScaledTemperature scaled;
        scaled.Enthalpy(c.t, c.p, c.x);
        Prop* water = newProp('T', 'p', 0);
        stateOnSideFromTp(scaled.th + 273.15, c.p * 1e5, c.side, model.water.eps, water);
        ASSERT_EQ(water->error, 0);
        EXPECT_EQ(model.h(), water->h);
        EXPECT_EQ(model.cp(), scaled.q2 * water->cp);
        deleteProp(water);
    }
}

TEST(MixtureVolumetrics, HeatCapacityIsTheSlopeOfEnthalpy) {
    const double step = 0.05;
    for (const auto& s : enthalpyStates) {
        SCOPED_TRACE(testing::Message() << s[0] << " °C, " << s[1] << " bar, X = " << s[2]);
        Mixture center(s[0], s[1], s[2]);
        const double slope = (Mixture(s[0] + step, s[1], s[2]).model.h() -
                              Mixture(s[0] - step, s[1], s[2]).model.h()) /
                             (2.0 * step);
        EXPECT_NEAR(center.model.cp(), slope, 1e-6 * slope);
    }
}

class MixtureCache : public testing::Test {
  protected:
    double t = 101.0, p = 101.0, x = 1.25;
    MixtureVolumetrics model{&t, &p, &x};
};

// A first update at exactly one below each construction value must still compute.
TEST_F(MixtureCache, FirstUpdateAlwaysComputes) {
    t = 100.0;
    p = 100.0;
    x = 0.25;
    model.Update();
    Mixture fresh(100.0, 100.0, 0.25);
    EXPECT_TRUE(std::isfinite(model.v));
    EXPECT_EQ(model.v, fresh.model.v);
    EXPECT_EQ(model.dvdt, fresh.model.dvdt);
    EXPECT_EQ(model.dvdp, fresh.model.dvdp);
    EXPECT_EQ(model.dvdx, fresh.model.dvdx);
    EXPECT_EQ(model.h(), fresh.model.h());
    EXPECT_EQ(model.cp(), fresh.model.cp());
}

TEST_F(MixtureCache, UnchangedInputsLeaveEverythingAndChangedInputsRecompute) {
    t = 300.0;
    p = 500.0;
    x = 0.1;
    model.Update();
    // Marks that only a recomputation would overwrite, in the model and in its water member.
    model.v = -1.0;
    model.water.base()->d = -1.0;
    model.Update();
    EXPECT_EQ(model.v, -1.0);
    EXPECT_EQ(model.water.base()->d, -1.0);

    double* inputs[] = {&t, &p, &x};
    for (double* input : inputs) {
        *input *= 1.0 + 1e-6;
        model.Update();
        Mixture fresh(t, p, x);
        EXPECT_EQ(model.v, fresh.model.v);
        EXPECT_EQ(model.h(), fresh.model.h());
        model.v = -1.0;
    }
}

}  // namespace
}  // namespace brinovex

namespace brinovex {
namespace {

using Phase = MixtureVolumetrics::Phase;

// A mixture model asked for one phase, updated once.
struct MixtureOf {
    double t, p, x;
    MixtureVolumetrics model{&t, &p, &x};
    MixtureOf(double t, double p, double x, Phase phase) : t(t), p(p), x(x) {
        model.phase = phase;
        model.Update();
    }
    double density() const { return 1000.0 * ((1.0 - x) * 18.015 + x * 58.443) / model.v; }
};

// Liquids whose scaled temperature falls where water alone is no liquid keep a liquid's
// density: below the ice curve, just past the boiling point, and below 1 bar.
TEST(MixtureLiquid, KeepsALiquidsDensityWhereWaterAloneWouldNotBeOne) {
    const struct {
        double t, p, x;
        Phase phase;
        double rho, tolerance;  // kg/m3
        const char* why;
    } cases[] = {
        // Tv below 0 °C at 1 bar: the supercooled liquid, not a refused state (density 0).
        {5.0, 1.0, 0.0031, Phase::asWaterIs, 1006.7, 0.5, "1 wt.% at 5 C, Tv in the ice field"},
        {0.5, 1.0, 0.0160, Phase::asWaterIs, 1031.1, 0.5, "5 wt.% at 0.5 C, Tv near -15 C"},
        // 0.01 wt.% on its liquid branch at 75 °C: Tv a hair past boiling at 0.3856 bar.
        {75.0, 0.3856, 3.1e-6, Phase::liquid, 974.9, 0.2, "dilute liquid at its bubble point"},
        // 20 wt.% at its vapour pressure at 25 °C has the density it has at 1 bar, less its
        // compressibility over that bar: the liquid at its anchor, 12.8 bar, carried down.
        {25.0, 0.0227, 0.07155, Phase::asWaterIs, 1145.78, 0.01, "cold brine below 1 bar"},
        {25.0, 0.5, 0.07155, Phase::asWaterIs, 1145.79, 0.01, "cold brine at half a bar"},
        {25.0, 1.0, 0.07155, Phase::asWaterIs, 1145.81, 0.01, "cold brine at 1 bar"},
    };
    for (const auto& c : cases) {
        const MixtureOf fluid(c.t, c.p, c.x, c.phase);
        EXPECT_NEAR(fluid.density(), c.rho, c.tolerance) << c.why;
        EXPECT_TRUE(std::isfinite(fluid.model.dvdt) && std::isfinite(fluid.model.dvdp)) << c.why;
    }
}

// Pure water at its vapour pressure is liquid and vapour at once: the caller's phase decides,
// and each is water's saturated phase there (saturation at 100 °C: 958.4 and 0.598 kg/m3).
TEST(MixtureLiquid, PureWaterAtItsVapourPressureIsThePhaseAskedFor) {
    Prop* liquid = newProp('T', 'p', 0);
    Prop* vapour = newProp('T', 'p', 0);
    saturationAtT(373.15, liquid, vapour);
    const double pSat = liquid->p * 1e-5;
    EXPECT_NEAR(MixtureOf(100.0, pSat, 0.0, Phase::liquid).density(), liquid->d, 0.01);
    EXPECT_NEAR(MixtureOf(100.0, pSat, 0.0, Phase::vapour).density(), vapour->d, 1e-4);
    deleteProp(liquid);
    deleteProp(vapour);
}

// A dilute vapour stays a vapour when a liquid is not asked for: the phase is part of the cache.
TEST(MixtureLiquid, ThePhaseAskedForIsPartOfTheCacheKey) {
    double t = 75.0, p = 0.3856, x = 3.1e-6;
    MixtureVolumetrics model(&t, &p, &x);
    model.Update();
    const double vapourVolume = model.v;
    model.phase = Phase::liquid;
    model.Update();
    EXPECT_LT(model.v, vapourVolume / 1000.0);
    model.phase = Phase::asWaterIs;
    model.Update();
    EXPECT_EQ(model.v, vapourVolume);
}

}  // namespace
}  // namespace brinovex
