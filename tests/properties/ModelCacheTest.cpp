#include <gtest/gtest.h>

#include "properties/Halite.h"
#include "properties/HaliteMeltingCurve.h"
#include "properties/HaliteSublimationCurve.h"
#include "properties/LiquidNaCl.h"
#include "properties/NaClBoilingCurve.h"
#include "properties/NaClVapor.h"
#include "tests/properties/ModelChecks.h"

namespace brinovex {
namespace {

using testing::expectCacheBehaviour;

TEST(ModelCache, EndMembersAndTheirCurves) {
    expectCacheBehaviour<Halite>(25, 1, {&Halite::rho, &Halite::h});
    expectCacheBehaviour<LiquidNaCl>(900, 100, {&LiquidNaCl::v, &LiquidNaCl::h});
    expectCacheBehaviour<NaClVapor>(800, 1, {&NaClVapor::v});
    // vLiqPMelt depends on T alone, vLiqMelt on P alone.
    expectCacheBehaviour<HaliteMeltingCurve>(
        900, 1000, {&HaliteMeltingCurve::vLiqPMelt, &HaliteMeltingCurve::vLiqMelt});
    expectCacheBehaviour<NaClBoilingCurve>(900, 0,
                                           {&NaClBoilingCurve::pBoil, &NaClBoilingCurve::vLiq});
    expectCacheBehaviour<HaliteSublimationCurve>(
        700, 0, {&HaliteSublimationCurve::pSubl, &HaliteSublimationCurve::vHal});
}

// The two vapour-pressure curves are functions of temperature alone: a new caller pressure
// is no reason to recompute.
TEST(ModelCache, VapourPressureCurvesIgnoreThePressure) {
    double T = 900;
    double P = 0;
    NaClBoilingCurve boiling(&T, &P);
    HaliteSublimationCurve sublimation(&T, &P);
    boiling.Update();
    sublimation.Update();
    boiling.pBoil = 0;
    sublimation.pSubl = 0;
    P = 100;
    boiling.Update();
    sublimation.Update();
    EXPECT_EQ(boiling.pBoil, 0);
    EXPECT_EQ(sublimation.pSubl, 0);
}

}  // namespace
}  // namespace brinovex
