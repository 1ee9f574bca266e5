#include <gtest/gtest.h>

#include <cmath>

#include "tests/water/OwnedProp.h"
#include "tests/water/StatePoints.h"
#include "water/StateFromTd.h"

namespace brinovex {
namespace {

OwnedProp grade2(double T, double d) {
    OwnedProp prop = makeProp('T', 'd', 2);
    stateFromTd(T, d, prop.get());
    return prop;
}

using Quantity = double (*)(const Prop&);

struct SecondDerivative {
    const char* name;
    Quantity first;      // the first-order quantity differentiated
    bool byTemperature;  // else by density
    Quantity second;     // its derivative as stored
};

const SecondDerivative kSeconds[] = {
    {"dp.dByT.byT", [](const Prop& r) { return r.dp->byT; }, true,
     [](const Prop& r) { return r.dp->dByT->byT; }},
    {"dp.dByT.byD", [](const Prop& r) { return r.dp->byT; }, false,
     [](const Prop& r) { return r.dp->dByT->byD; }},
    {"dp.dByD.byT", [](const Prop& r) { return r.dp->byD; }, true,
     [](const Prop& r) { return r.dp->dByD->byT; }},
    {"dp.dByD.byD", [](const Prop& r) { return r.dp->byD; }, false,
     [](const Prop& r) { return r.dp->dByD->byD; }},
    {"dcv.byT", [](const Prop& r) { return r.cv; }, true, [](const Prop& r) { return r.dcv->byT; }},
};

const SecondDerivative kTwoPhaseSeconds[] = {
    {"dx.dByT.byT", [](const Prop& r) { return r.dx->byT; }, true,
     [](const Prop& r) { return r.dx->dByT->byT; }},
    {"dx.dByT.byD", [](const Prop& r) { return r.dx->byT; }, false,
     [](const Prop& r) { return r.dx->dByT->byD; }},
    {"dx.dByD.byT", [](const Prop& r) { return r.dx->byD; }, true,
     [](const Prop& r) { return r.dx->dByD->byT; }},
    {"dx.dByD.byD", [](const Prop& r) { return r.dx->byD; }, false,
     [](const Prop& r) { return r.dx->dByD->byD; }},
};

// Each second derivative against the central difference of the first-order quantity it
// differentiates. Steps of 0.01 K keep the noise of the saturation solve (about 1e-10
// relative) below the tolerance in two-phase states.
void expectMatches(const StatePoint& point, const SecondDerivative& check) {
    SCOPED_TRACE(check.name);
    const double hT = 1e-2, hD = point.d * 1e-5;
    const OwnedProp at = grade2(point.T, point.d);
    const OwnedProp up =
        check.byTemperature ? grade2(point.T + hT, point.d) : grade2(point.T, point.d + hD);
    const OwnedProp down =
        check.byTemperature ? grade2(point.T - hT, point.d) : grade2(point.T, point.d - hD);
    ASSERT_EQ(up->phase, at->phase);
    ASSERT_EQ(down->phase, at->phase);
    const double step = check.byTemperature ? hT : hD;
    const double numeric = (check.first(*up) - check.first(*down)) / (2 * step);
    const double scale = std::fabs(check.first(*at)) / step;
    EXPECT_NEAR(check.second(*at), numeric, 2e-4 * std::fabs(numeric) + 1e-9 * scale);
}

TEST(SecondDerivatives, MatchCentralDifferencesOfFirstDerivatives) {
    for (const StatePoint& point : kStatePoints) {
        SCOPED_TRACE(point.where);
        const bool twoPhase = grade2(point.T, point.d)->phase == 2;
        for (const SecondDerivative& check : kSeconds) expectMatches(point, check);
        if (twoPhase) {
            for (const SecondDerivative& check : kTwoPhaseSeconds) expectMatches(point, check);
        }
    }
}

// Inside the dome the pressure depends on temperature alone.
TEST(SecondDerivatives, TwoPhasePressureDependsOnTemperatureOnly) {
    const OwnedProp mix = grade2(500.0, 500.0);
    ASSERT_EQ(mix->phase, 2);
    EXPECT_EQ(mix->dp->dByT->byD, 0.0);
    EXPECT_EQ(mix->dp->dByD->byT, 0.0);
    EXPECT_EQ(mix->dp->dByD->byD, 0.0);
    EXPECT_GT(mix->dp->dByT->byT, 0.0);  // the vapour-pressure curve is convex
}

}  // namespace
}  // namespace brinovex
