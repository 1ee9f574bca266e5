#include <gtest/gtest.h>

#include <cmath>

#include "tests/water/OwnedProp.h"
#include "water/Saturation.h"
#include "water/StateFromTd.h"

namespace brinovex {
namespace {

OwnedProp stateAt(double T, double d, int grade = 1) {
    OwnedProp prop = makeProp('T', 'p', grade);
    stateFromTd(T, d, prop.get());
    return prop;
}

struct TdCase {
    double T;  // K
    double d;  // kg/m3
    int error, phase;
    const char* why;
};

TEST(StateFromTd, PhaseAndRange) {
    const TdCase cases[] = {
        {647.126, 321.89, 0, 1, "critical point: equal saturated densities, single phase"},
        {500.0, 500.0, 0, 2, "inside the dome"},
        {500.0, 0.0, 1, 0, "zero density"},
        {500.0, 1800.0, 0, 1, "densest"},
        {500.0, 1800.1, 1, 0, "denser than the range"},
        {700.0, 500.0, 0, 1, "supercritical: no saturation solve"},
        {273.16, 500.0, 0, 2, "triple point, inside the dome"},
        {270.0, 500.0, 0, 1, "below the triple point the dome is not tested"},
        {259.9, 1000.0, 1, 0, "below the lowest temperature"},
        {2500.0, 1000.0, 0, 1, "hottest"},
    };
    for (const TdCase& c : cases) {
        SCOPED_TRACE(c.why);
        const OwnedProp prop = stateAt(c.T, c.d);
        EXPECT_EQ(prop->error, c.error);
        if (c.error == 0) {
            EXPECT_EQ(prop->phase, c.phase);
        }
    }
    stateFromTd(500.0, 500.0, nullptr);  // no record, nothing to do
}

// Two-phase: the saturation pressure, the lever rule and the energy identities.
TEST(StateFromTd, TwoPhaseMixture) {
    auto liq = makeProp('T', 'p', 1), vap = makeProp('T', 'p', 1);
    saturationAtT(500.0, liq.get(), vap.get());
    const OwnedProp mix = stateAt(500.0, 500.0);
    EXPECT_EQ(mix->cp, 0.0);
    EXPECT_GT(mix->x, 0.0);
    EXPECT_LT(mix->x, 1.0);
    EXPECT_NEAR(mix->d, 500.0, 1e-12 * 500.0);
    EXPECT_NEAR(mix->p, (liq->p + vap->p) / 2, 1e-6 * liq->p);
    EXPECT_NEAR(1.0 / mix->d, (1 - mix->x) / liq->d + mix->x / vap->d, 1e-15);
    EXPECT_NEAR(mix->h, liq->h + mix->x * (vap->h - liq->h), 1e-9 * mix->h);
    EXPECT_EQ(mix->f, mix->u - 500.0 * mix->s);
    EXPECT_EQ(mix->g, mix->h - 500.0 * mix->s);
    EXPECT_EQ(mix->dp->byD, 0.0);

    // The strict test: exactly the saturated liquid density is single phase.
    const OwnedProp edge = stateAt(500.0, liq->d);
    EXPECT_EQ(edge->phase, 1);
    EXPECT_NEAR(edge->p, liq->p, 1e-6 * liq->p);
}

// A single-phase store keeps x and dx of an earlier two-phase store.
TEST(StateFromTd, SinglePhaseStoreKeepsQuality) {
    auto prop = makeProp('T', 'p', 1);
    stateFromTd(500.0, 500.0, prop.get());
    const double x = prop->x, dxdT = prop->dx->byT;
    stateFromTd(700.0, 500.0, prop.get());
    EXPECT_EQ(prop->phase, 1);
    EXPECT_EQ(prop->x, x);
    EXPECT_EQ(prop->dx->byT, dxdT);
    stateFromTd(700.0, -1.0, prop.get());
    EXPECT_EQ(prop->error, 1);
    EXPECT_EQ(prop->T, 700.0);
}

struct DerivativeCase {
    double T, d;
    const char* where;
};

// dp.byT, dp.byD, dx.byT, dx.byD against central differences of p and x at constant
// density and temperature; cv against the slope of u at constant density.
TEST(StateFromTd, FirstDerivativesMatchCentralDifferences) {
    const DerivativeCase cases[] = {
        {300.0, 996.6, "liquid"},
        {450.0, 2.0, "vapour"},
        {500.0, 500.0, "two-phase"},
        {373.15, 20.0, "two-phase, mostly vapour"},
        {640.0, 400.0, "two-phase near the critical point"},
        {800.0, 300.0, "supercritical"},
    };
    for (const DerivativeCase& c : cases) {
        SCOPED_TRACE(c.where);
        // The saturation solve converges to about 1e-10 relative: steps large enough
        // that its noise stays below the tolerances.
        const double hT = 1e-2, hD = c.d * 1e-6;
        const OwnedProp at = stateAt(c.T, c.d);
        const OwnedProp tUp = stateAt(c.T + hT, c.d), tDown = stateAt(c.T - hT, c.d);
        const OwnedProp dUp = stateAt(c.T, c.d + hD), dDown = stateAt(c.T, c.d - hD);
        const double pT = (tUp->p - tDown->p) / (2 * hT);
        const double pD = (dUp->p - dDown->p) / (2 * hD);
        const double cv = (tUp->u - tDown->u) / (2 * hT);
        EXPECT_NEAR(at->dp->byT, pT, 1e-5 * std::fabs(pT));
        EXPECT_NEAR(at->dp->byD, pD, 1e-5 * std::fabs(pD) + 1e-3);
        EXPECT_NEAR(at->cv, cv, 1e-4 * cv);
        if (at->phase == 2) {
            const double xT = (tUp->x - tDown->x) / (2 * hT);
            const double xD = (dUp->x - dDown->x) / (2 * hD);
            EXPECT_NEAR(at->dx->byT, xT, 1e-4 * std::fabs(xT));
            EXPECT_NEAR(at->dx->byD, xD, 1e-5 * std::fabs(xD));
        }
    }
}

}  // namespace
}  // namespace brinovex
