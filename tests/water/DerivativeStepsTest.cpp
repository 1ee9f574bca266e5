#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/water/OwnedProp.h"
#include "tests/water/StatePoints.h"
#include "water/StateFromTd.h"

namespace brinovex {
namespace {

// The saturation solve converges to about 1e-8 in the Gibbs energy; two-phase states at
// a few kPa carry too much of that noise for these differences and stay out.
const StatePoint kStates[] = {
    {300.0, 996.6, "liquid"},
    {450.0, 2.0, "vapour"},
    {800.0, 300.0, "supercritical"},
    {1500.0, 50.0, "hot gas"},
    {500.0, 500.0, "two-phase"},
    {373.15, 20.0, "two-phase, mostly vapour"},
    {600.0, 300.0, "two-phase, nearer the critical point"},
};

OwnedProp stateAt(double T, double d, char second) {
    OwnedProp prop = makeProp('p', second, 2);
    stateFromTd(T, d, prop.get());
    return prop;
}

using Quantity = double (*)(const Prop&);

// A quantity and its derivatives along p at constant y and along y at constant p, as the
// record stores them (y = h or s).
struct Check {
    const char* name;
    Quantity value, byP, byY;
    bool twoPhaseOnly;
};

// d/dp at constant y and d/dy at constant p by central differences in T and d, through
// the numerically inverted Jacobian of (p, y) with respect to (T, d).
struct Numeric {
    double byP, byY;
};

Numeric numericDerivatives(const StatePoint& point, char second, Quantity q) {
    const double hT = 1e-2, hD = point.d * 1e-5;
    const OwnedProp tUp = stateAt(point.T + hT, point.d, second);
    const OwnedProp tDown = stateAt(point.T - hT, point.d, second);
    const OwnedProp dUp = stateAt(point.T, point.d + hD, second);
    const OwnedProp dDown = stateAt(point.T, point.d - hD, second);
    auto y = [second](const Prop& r) { return second == 'h' ? r.h : r.s; };
    const double pT = (tUp->p - tDown->p) / (2 * hT), pD = (dUp->p - dDown->p) / (2 * hD);
    const double yT = (y(*tUp) - y(*tDown)) / (2 * hT), yD = (y(*dUp) - y(*dDown)) / (2 * hD);
    const double qT = (q(*tUp) - q(*tDown)) / (2 * hT), qD = (q(*dUp) - q(*dDown)) / (2 * hD);
    const double J = pT * yD - pD * yT;
    return {(qT * yD - qD * yT) / J, (qD * pT - qT * pD) / J};
}

void expectMatches(const StatePoint& point, char second, const Check& check) {
    const OwnedProp at = stateAt(point.T, point.d, second);
    if (check.twoPhaseOnly && at->phase != 2) return;
    SCOPED_TRACE(check.name);
    const Numeric numeric = numericDerivatives(point, second, check.value);
    EXPECT_NEAR(check.byP(*at), numeric.byP, 2e-4 * std::fabs(numeric.byP) + 1e-18);
    EXPECT_NEAR(check.byY(*at), numeric.byY, 2e-4 * std::fabs(numeric.byY) + 1e-15);
}

const std::vector<Check> kPressureEnthalpy = {
    {"T", [](const Prop& r) { return r.T; }, [](const Prop& r) { return r.dT->byPh; },
     [](const Prop& r) { return r.dT->byH; }, false},
    {"d", [](const Prop& r) { return r.d; }, [](const Prop& r) { return r.dd->byPh; },
     [](const Prop& r) { return r.dd->byH; }, false},
    {"s", [](const Prop& r) { return r.s; }, [](const Prop& r) { return r.ds->byPh; },
     [](const Prop& r) { return r.ds->byH; }, false},
    {"u", [](const Prop& r) { return r.u; }, [](const Prop& r) { return r.du->byPh; },
     [](const Prop& r) { return r.du->byH; }, false},
    {"x", [](const Prop& r) { return r.x; }, [](const Prop& r) { return r.dx->byPh; },
     [](const Prop& r) { return r.dx->byH; }, true},
    // Second order: the derivatives of each first derivative.
    {"dT.byPh", [](const Prop& r) { return r.dT->byPh; },
     [](const Prop& r) { return r.dT->dByPh->byPh; },
     [](const Prop& r) { return r.dT->dByPh->byH; }, false},
    {"dT.byH", [](const Prop& r) { return r.dT->byH; },
     [](const Prop& r) { return r.dT->dByH->byPh; }, [](const Prop& r) { return r.dT->dByH->byH; },
     false},
    {"dd.byPh", [](const Prop& r) { return r.dd->byPh; },
     [](const Prop& r) { return r.dd->dByPh->byPh; },
     [](const Prop& r) { return r.dd->dByPh->byH; }, false},
    {"dd.byH", [](const Prop& r) { return r.dd->byH; },
     [](const Prop& r) { return r.dd->dByH->byPh; }, [](const Prop& r) { return r.dd->dByH->byH; },
     false},
    {"ds.byPh", [](const Prop& r) { return r.ds->byPh; },
     [](const Prop& r) { return r.ds->dByPh->byPh; },
     [](const Prop& r) { return r.ds->dByPh->byH; }, false},
    {"ds.byH", [](const Prop& r) { return r.ds->byH; },
     [](const Prop& r) { return r.ds->dByH->byPh; }, [](const Prop& r) { return r.ds->dByH->byH; },
     false},
    {"du.byPh", [](const Prop& r) { return r.du->byPh; },
     [](const Prop& r) { return r.du->dByPh->byPh; },
     [](const Prop& r) { return r.du->dByPh->byH; }, false},
    {"du.byH", [](const Prop& r) { return r.du->byH; },
     [](const Prop& r) { return r.du->dByH->byPh; }, [](const Prop& r) { return r.du->dByH->byH; },
     false},
    {"dx.byPh", [](const Prop& r) { return r.dx->byPh; },
     [](const Prop& r) { return r.dx->dByPh->byPh; },
     [](const Prop& r) { return r.dx->dByPh->byH; }, true},
    {"dx.byH", [](const Prop& r) { return r.dx->byH; },
     [](const Prop& r) { return r.dx->dByH->byPh; }, [](const Prop& r) { return r.dx->dByH->byH; },
     true},
    {"cv", [](const Prop& r) { return r.cv; }, [](const Prop& r) { return r.dcv->byPh; },
     [](const Prop& r) { return r.dcv->byH; }, false},
    {"cp", [](const Prop& r) { return r.cp; }, [](const Prop& r) { return r.dcp->byPh; },
     [](const Prop& r) { return r.dcp->byH; }, false},
};

const std::vector<Check> kPressureEntropy = {
    {"T", [](const Prop& r) { return r.T; }, [](const Prop& r) { return r.dT->byPs; },
     [](const Prop& r) { return r.dT->byS; }, false},
    {"d", [](const Prop& r) { return r.d; }, [](const Prop& r) { return r.dd->byPs; },
     [](const Prop& r) { return r.dd->byS; }, false},
    {"h", [](const Prop& r) { return r.h; }, [](const Prop& r) { return r.dh->byPs; },
     [](const Prop& r) { return r.dh->byS; }, false},
    {"u", [](const Prop& r) { return r.u; }, [](const Prop& r) { return r.du->byPs; },
     [](const Prop& r) { return r.du->byS; }, false},
    {"x", [](const Prop& r) { return r.x; }, [](const Prop& r) { return r.dx->byPs; },
     [](const Prop& r) { return r.dx->byS; }, true},
    {"cv", [](const Prop& r) { return r.cv; }, [](const Prop& r) { return r.dcv->byPs; },
     [](const Prop& r) { return r.dcv->byS; }, false},
    {"cp", [](const Prop& r) { return r.cp; }, [](const Prop& r) { return r.dcp->byPs; },
     [](const Prop& r) { return r.dcp->byS; }, false},
};

TEST(DerivativeSteps, PressureEnthalpyMatchesDifferences) {
    for (const StatePoint& point : kStates) {
        SCOPED_TRACE(point.where);
        for (const Check& check : kPressureEnthalpy) expectMatches(point, 'h', check);
    }
}

TEST(DerivativeSteps, PressureEntropyMatchesDifferences) {
    for (const StatePoint& point : kStates) {
        SCOPED_TRACE(point.where);
        for (const Check& check : kPressureEntropy) expectMatches(point, 's', check);
    }
}

// Closed forms: in one phase dT/ds|p = T/cp and drho/dp|s = cv/(p_rho cp); inside the
// dome temperature follows pressure alone, dT/dh|p = 0 and dT/dp|h = 1/(dp_s/dT).
TEST(DerivativeSteps, ClosedForms) {
    const OwnedProp liquid = stateAt(350.0, 980.0, 's');
    ASSERT_EQ(liquid->phase, 1);
    EXPECT_NEAR(liquid->dT->byS, liquid->T / liquid->cp, 1e-14 * liquid->dT->byS);
    EXPECT_NEAR(liquid->dd->byPs, liquid->cv / (liquid->dp->byD * liquid->cp),
                1e-12 * liquid->dd->byPs);
    const OwnedProp mix = stateAt(500.0, 500.0, 'h');
    ASSERT_EQ(mix->phase, 2);
    EXPECT_EQ(mix->dT->byH, 0.0);
    EXPECT_NEAR(mix->dT->byPh, 1.0 / mix->dp->byT, 1e-15 / mix->dp->byT);
}

// Records without the letters p, h or p, s get no such derivatives.
TEST(DerivativeSteps, OnlyForTheirLetters) {
    auto prop = makeProp('T', 'p', 2);
    stateFromTd(500.0, 500.0, prop.get());
    EXPECT_EQ(prop->dT, nullptr);
    EXPECT_EQ(prop->dx->dByPh, nullptr);
    EXPECT_EQ(prop->dx->byPh, 0.0);
}

}  // namespace
}  // namespace brinovex
