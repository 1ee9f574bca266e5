// The mixture model's enthalpy and heat capacity are computed when first read. Read after any
// update they must be what computing them within every update gives, and whether they were read
// must not change any output of a later update. The reference model reads them after every
// update, which is exactly computing them within it.
#include <gtest/gtest.h>

#include <cstring>

#include "mixture/MixtureVolumetrics.h"

namespace brinovex {
namespace {

using Phase = MixtureVolumetrics::Phase;

bool same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct State {
    double t, p, x;
    Phase phase;
    const char* what;
};

// Updates of every kind: the correlation, the logarithmic extrapolation of hot brines, the
// cubic one beyond boiling and its continuation below 1 bar, a liquid and a vapour asked for
// where water at Tv is the other phase or on its saturation curve, the field of ice, pure water
// at its vapour pressure, and states outside the fitted range.
const State states[] = {
    {300.0, 500.0, 0.1, Phase::asWaterIs, "correlation"},
    {650.0, 100.0, 0.3, Phase::asWaterIs, "logarithmic extrapolation"},
    {350.0, 10.0, 0.3, Phase::asWaterIs, "cubic extrapolation"},
    {120.0, 0.5, 0.1, Phase::asWaterIs, "cubic below 1 bar"},
    {75.0, 0.3855, 1e-6, Phase::liquid, "dilute liquid past the boiling point of water"},
    {200.0, 15.5467, 0.0, Phase::vapour, "vapour at the vapour pressure"},
    {200.0, 15.5467, 0.0, Phase::liquid, "liquid at the vapour pressure"},
    {200.0, 15.5467, 0.0, Phase::asWaterIs, "pure water at its vapour pressure"},
    {2.0, 1.0, 0.03, Phase::asWaterIs, "Tv in the field of ice"},
    {0.0, 1.0, 0.03, Phase::liquid, "liquid in the field of ice"},
    {-40.0, 1.0, 0.2, Phase::asWaterIs, "far below the ice curve"},
    {373.9, 219.0, 1e-5, Phase::liquid, "next to the critical point"},
    {1000.0, 5000.0, 0.5, Phase::asWaterIs, "edge of the range"},
    {200.0, 0.0, 0.1, Phase::asWaterIs, "zero pressure"},
    {430.0, 329.0, 0.0015, Phase::vapour, "dilute vapour"},
    {25.0, 1.0, 0.05, Phase::asWaterIs, "cold brine"},
};

void expectSameVolume(const MixtureVolumetrics& lazy, const MixtureVolumetrics& eager) {
    EXPECT_TRUE(same(lazy.v, eager.v)) << lazy.v << " vs " << eager.v;
    EXPECT_TRUE(same(lazy.dvdt, eager.dvdt)) << lazy.dvdt << " vs " << eager.dvdt;
    EXPECT_TRUE(same(lazy.dvdp, eager.dvdp)) << lazy.dvdp << " vs " << eager.dvdp;
    EXPECT_TRUE(same(lazy.dvdx, eager.dvdx)) << lazy.dvdx << " vs " << eager.dvdx;
}

TEST(MixtureOnDemand, EnthalpyReadAfterAnyUpdateIsTheEagerOneAndChangesNothingLater) {
    for (int every : {1, 2, 3, 5, 1000}) {
        SCOPED_TRACE(testing::Message() << "enthalpy read after every " << every << " updates");
        double tl, pl, xl, te, pe, xe;
        MixtureVolumetrics lazy(&tl, &pl, &xl);
        MixtureVolumetrics eager(&te, &pe, &xe);
        int count = 0;
        for (int round = 0; round < 3; ++round) {
            for (const State& s : states) {
                SCOPED_TRACE(s.what);
                tl = te = s.t + 0.5 * round;
                pl = pe = s.p;
                xl = xe = s.x;
                lazy.phase = eager.phase = s.phase;
                lazy.Update();
                eager.Update();
                const double h = eager.h(), cp = eager.cp();
                expectSameVolume(lazy, eager);
                if (++count % every != 0) continue;
                EXPECT_TRUE(same(lazy.cp(), cp)) << lazy.cp() << " vs " << cp;
                EXPECT_TRUE(same(lazy.h(), h)) << lazy.h() << " vs " << h;
                expectSameVolume(lazy, eager);
            }
        }
    }
}

}  // namespace
}  // namespace brinovex
