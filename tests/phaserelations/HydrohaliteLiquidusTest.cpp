#include <gtest/gtest.h>

#include "phaserelations/HydrohaliteLiquidus.h"

namespace brinovex {
namespace {

// The liquidus runs between its two invariant points: the eutectic with ice, where the
// freezing-point depression of NaCl(aq) ends near 23.2 wt.%, and the peritectic with halite,
// where the halite liquidus starts at 26.3 wt.%.
TEST(HydrohaliteLiquidus, EndsAtItsInvariantPoints) {
    const struct {
        double t, wt, tolerance;
        const char* where;
    } ends[] = {
        {HydrohaliteLiquidus::tEutectic, 23.27, 0.01, "eutectic with ice and vapour"},
        {HydrohaliteLiquidus::tPeritectic, 26.31, 0.01, "peritectic with halite and vapour"},
    };
    for (const auto& end : ends) {
        double t = end.t;
        HydrohaliteLiquidus liquidus(&t);
        liquidus.Update();
        EXPECT_NEAR(liquidus.wt, end.wt, end.tolerance) << end.where;
    }
}

// The mole fraction is the weight percent's (molar masses 18.015 and 58.443 g/mol), read back;
// the slope is the derivative of the salinity; the salinity rises with temperature throughout.
TEST(HydrohaliteLiquidus, MoleFractionAndSlope) {
    const double h = 1e-4;  // K
    double previous = 0.0;
    for (double t : {-21.2, -15.0, -8.0, -1.0, 0.1}) {
        HydrohaliteLiquidus liquidus(&t);
        liquidus.Update();
        const double wt = 100 * liquidus.x * 58.443 / ((1 - liquidus.x) * 18.015 + liquidus.x * 58.443);
        EXPECT_NEAR(wt, liquidus.wt, 1e-12) << "at " << t << " °C";
        double up = t + h, down = t - h;
        HydrohaliteLiquidus above(&up), below(&down);
        above.Update();
        below.Update();
        EXPECT_NEAR(liquidus.dwtdt, (above.wt - below.wt) / (2 * h), 1e-8) << "at " << t << " °C";
        EXPECT_GT(liquidus.wt, previous) << "at " << t << " °C";
        previous = liquidus.wt;
    }
}

}  // namespace
}  // namespace brinovex
