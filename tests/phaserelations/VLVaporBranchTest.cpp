#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "phaserelations/CriticalCurve.h"
#include "phaserelations/HaliteLiquidus.h"
#include "phaserelations/HaliteSaturatedVapor.h"
#include "phaserelations/VLHCurve.h"
#include "phaserelations/VLLiquidBranch.h"
#include "phaserelations/VLVaporBranch.h"

namespace brinovex {
namespace {

// The three compositions the vapour branch is made of, each on its own model at (T, P).
struct Parts {
    double t, p;
    VLLiquidBranch liquidBranch{&t, &p};
    HaliteSaturatedVapor saturatedVapor{&t, &p};
    HaliteLiquidus liquidus{&t, &p};

    Parts(double t, double p) : t(t), p(p) {
        liquidBranch.Update();
        saturatedVapor.Update();
        liquidus.Update();
    }
};

double vaporAt(double t, double p) {
    VLVaporBranch branch(&t, &p);
    branch.Update();
    return branch.x;
}

TEST(VLVaporBranch, CheckValue) {
    double t = 500.0, p = 400.0;
    VLVaporBranch branch(&t, &p);
    branch.Update();
    EXPECT_NEAR(branch.x, 0.000694, 5e-7) << "check value";
    EXPECT_NEAR(branch.dxdt, -1.22e-5, 5e-8) << "check value";
    const Parts parts(t, p);
    EXPECT_NEAR(parts.liquidBranch.x, 0.232, 5e-4) << "check value";
    EXPECT_NEAR(parts.saturatedVapor.x, 0.000943, 5e-7) << "check value";
    EXPECT_NEAR(parts.liquidus.x, 0.315, 5e-4) << "check value";
}

// On the three-phase curve the liquid branch is the halite-saturated liquid, so the vapour is
// the halite-saturated vapour; at the critical pressure both meet the critical composition.
TEST(VLVaporBranch, MeetsTheThreePhaseVapourAndTheCriticalPoint) {
    for (double t : {400.0, 500.0, 650.0, 780.0}) {
        VLHCurve threePhase(&t);
        threePhase.Update();
        const Parts parts(t, threePhase.p);
        EXPECT_NEAR(vaporAt(t, threePhase.p), parts.saturatedVapor.x,
                    1e-12 * parts.saturatedVapor.x)
            << "three-phase curve at " << t << " °C";

        CriticalCurve critical(&t);
        critical.Update();
        EXPECT_NEAR(vaporAt(t, critical.p), critical.x, 1e-12 * critical.x)
            << "critical point at " << t << " °C";
        EXPECT_TRUE(std::isnan(vaporAt(t, critical.p + 1.0))) << "above the critical pressure";
    }
}

// x = xl xv / xs differentiated with each part moving along its own supplied slope.
TEST(VLVaporBranch, SlopeMatchesCentralDifferenceAlongThePartsSlopes) {
    const double states[][2] = {{400.0, 270.0}, {500.0, 400.0}, {600.0, 450.0}, {750.0, 900.0}};
    const double h = 1e-3;  // K
    for (const auto& s : states) {
        double t = s[0], p = s[1];
        VLVaporBranch branch(&t, &p);
        branch.Update();
        const Parts parts(t, p);
        auto vapor = [&](double dt) {
            return (parts.liquidBranch.x + dt * parts.liquidBranch.dxdt) *
                   (parts.saturatedVapor.x + dt * parts.saturatedVapor.dxdt) /
                   (parts.liquidus.x + dt * parts.liquidus.dxdt);
        };
        const double fd = (vapor(h) - vapor(-h)) / (2 * h);
        EXPECT_NEAR(branch.dxdt, fd, 1e-7 * std::fabs(fd)) << "finite difference at " << t;
    }
}

// Both branches: the first update computes even when the watched values equal the start keys
// of a cache that began one below them; unchanged inputs then leave the outputs alone, and a
// change of either input recomputes.
template <class Branch>
class BranchCache : public ::testing::Test {};
using Branches = ::testing::Types<VLLiquidBranch, VLVaporBranch>;
TYPED_TEST_SUITE(BranchCache, Branches);

TYPED_TEST(BranchCache, ComputesFirstAndOnlyOnChange) {
    double t = 501.0, p = 401.0;
    TypeParam branch(&t, &p);
    t = 500.0;
    p = 400.0;
    branch.Update();
    double t0 = 500.0, p0 = 400.0;
    TypeParam fresh(&t0, &p0);
    fresh.Update();
    EXPECT_EQ(branch.x, fresh.x);
    EXPECT_EQ(branch.dxdt, fresh.dxdt);

    branch.x = -1.0;
    branch.dxdt = -1.0;
    branch.Update();
    EXPECT_EQ(branch.x, -1.0);
    EXPECT_EQ(branch.dxdt, -1.0);

    p = 401.0;
    branch.Update();
    EXPECT_GT(branch.x, 0.0);
    branch.x = -1.0;
    t = 500.0 + 1e-9;
    branch.Update();
    EXPECT_GT(branch.x, 0.0);
}

}  // namespace
}  // namespace brinovex
