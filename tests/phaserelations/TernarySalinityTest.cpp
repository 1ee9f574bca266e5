#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "phaserelations/IceHydrohaliteCotectic.h"
#include "phaserelations/SaltComposition.h"
#include "phaserelations/TernaryHydrohaliteLiquidus.h"
#include "phaserelations/TernaryIceLiquidus.h"
#include "phaserelations/TernarySalinity.h"

namespace brinovex {
namespace {

using Status = TernarySalinity::Status;
using LastSolid = TernarySalinity::LastSolid;
using NaCa = TernarySalinity::NaCaRatio;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

SaltComposition cotecticLiquid(double t) {
    IceHydrohaliteCotectic cotectic(&t);
    cotectic.Update();
    return {cotectic.wtNaCl, cotectic.wtCaCl2};
}

// Each refusal with the number it names, in the order a user meets them: Tm(ice) first, then
// Tm(hh) against its own field, then the two together. The MVT trial's rows with hydrohalite
// outlasting ice above -21.2 °C land on the last but one.
TEST(TernarySalinity, RefusesMeltingTemperaturesNoCompositionGives) {
    const struct {
        double tmIce, tmHh;
        Status status;
        double limit;
    } cases[] = {
        {nan, -30.0, Status::notANumber, nan},
        {-25.0, nan, Status::notANumber, nan},
        {0.5, -30.0, Status::iceAboveZero, 0.0},
        {-52.5, -53.0, Status::iceBelowTernaryEutectic, -52.0},
        {-25.0, 0.5, Status::hydrohaliteAbovePeritectic, 0.1},
        {-25.0, -52.5, Status::hydrohaliteBelowTernaryEutectic, -52.0},
        {-15.0, -18.0, Status::hydrohaliteBeforeIceAboveNaClEutectic, -21.2},
        {-20.0, -5.0, Status::iceBeforeHydrohaliteAboveNaClEutectic, -21.2},
    };
    TernarySalinity salinity;
    for (const auto& c : cases) {
        const auto result = salinity.FromIceAndHydrohalite(c.tmIce, c.tmHh);
        EXPECT_EQ(result.status, c.status) << c.tmIce << ", " << c.tmHh;
        if (std::isnan(c.limit)) {
            EXPECT_TRUE(std::isnan(result.limit));
        } else {
            EXPECT_EQ(result.limit, c.limit) << c.tmIce << ", " << c.tmHh;
        }
        EXPECT_TRUE(std::isnan(result.composition.wt()));
    }
}

// A measured ratio the ice field at Tm(ice) cannot hold, and Tm(ice) alone beyond the field.
TEST(TernarySalinity, RefusesRatiosAndSingleMeltingsBeyondTheFields) {
    TernarySalinity salinity;
    const struct {
        double tmIce, naCa;
        Status status;
        double limit;
    } ratios[] = {
        {-25.0, -0.5, Status::ratioNegative, 0.0},
        {-25.0, nan, Status::notANumber, nan},
        {-25.0, inf, Status::noCaCl2BelowNaClEutectic, -21.2},  // no Ca at all
        {-60.0, 1.0, Status::iceBelowTernaryEutectic, -52.0},
    };
    for (const auto& c : ratios) {
        const auto result = salinity.FromIceAndNaCa(c.tmIce, c.naCa, NaCa::mass);
        EXPECT_EQ(result.status, c.status) << c.tmIce << ", " << c.naCa;
        if (!std::isnan(c.limit)) {
            EXPECT_EQ(result.limit, c.limit);
        }
    }
    // At -51 °C pure CaCl2 lies in the antarcticite field; the least ratio of the ice field
    // there is the refusal's number.
    const auto calcium = salinity.FromIceAndNaCa(-51.0, 0.0, NaCa::molar);
    EXPECT_EQ(calcium.status, Status::ratioBelowIceField);
    EXPECT_NEAR(calcium.limit, 0.0520 * 1.05 / 2.05, 1e-3);

    EXPECT_EQ(salinity.FromIceAlone(0.1).status, Status::iceAboveZero);
    EXPECT_EQ(salinity.FromIceAlone(-52.1).status, Status::iceBelowTernaryEutectic);

    const struct {
        SaltComposition composition;
        Status status;
    } compositions[] = {
        {{-1.0, 5.0}, Status::salinityOutOfRange},
        {{60.0, 45.0}, Status::salinityOutOfRange},
        {{nan, 5.0}, Status::notANumber},
        {{27.0, 0.0}, Status::beyondHydrohaliteField},  // halite melts last
        {{0.0, 31.0}, Status::beyondIceField},          // beyond the CaCl2 eutectic
    };
    for (const auto& c : compositions) {
        EXPECT_EQ(salinity.MeltingOf(c.composition).status, c.status)
            << c.composition.wtNaCl << " wt.% NaCl, " << c.composition.wtCaCl2 << " wt.% CaCl2";
    }
}

// The answer to Tm(ice) and Tm(hh) satisfies its own definition, and its melting temperatures,
// computed back by another path, are the ones measured. Not on a field's edge: there the
// composition lies on the boundary between two fields (ice melting at the ternary eutectic or at
// 0 °C, hydrohalite melting at the ternary eutectic or at the peritectic), and the way back may
// take either side.
void expectMeltsWhereMeasured(TernarySalinity& salinity, double tmIce, double tmHh,
                              bool onAnEdge = false) {
    SCOPED_TRACE(testing::Message() << "Tm(ice) " << tmIce << ", Tm(hh) " << tmHh);
    const auto result = salinity.FromIceAndHydrohalite(tmIce, tmHh);
    ASSERT_TRUE(result.found()) << static_cast<int>(result.status);
    const SaltComposition& c = result.composition;
    EXPECT_NEAR(c.wtNaCl + c.wtCaCl2, c.wt(), 0.0);
    if (tmIce == 0.0) {
        // Ice melting at 0 °C leaves no salt, and no ratio of salts.
        EXPECT_EQ(c.wt(), 0.0);
        return;
    }
    if (tmHh <= tmIce) {
        // Ice last: on the ice liquidus at Tm(ice), with the cotectic liquid's ratio at
        // Tm(hh).
        EXPECT_EQ(result.lastSolid, LastSolid::ice);
        double t = tmIce, ratio = c.ratio();
        TernaryIceLiquidus ice(&t, &ratio);
        ice.Update();
        EXPECT_NEAR(ice.wt, c.wt(), 1e-10);
        EXPECT_LE(ratio, ice.ratioMost + 1e-12);
        EXPECT_NEAR(cotecticLiquid(tmHh).ratio(), ratio, 1e-12);
    } else {
        // Hydrohalite last: saturated with hydrohalite at Tm(hh), on the line from the
        // cotectic liquid at Tm(ice) to hydrohalite, and saltier than that liquid.
        EXPECT_EQ(result.lastSolid, LastSolid::hydrohalite);
        double t = tmHh;
        TernaryHydrohaliteLiquidus hydrohalite(&t);
        hydrohalite.Update();
        EXPECT_NEAR(
            TernaryHydrohaliteLiquidus::ionProduct(c.wtNaCl, c.wtCaCl2) / hydrohalite.product,
            1.0, 1e-12);
        const SaltComposition liquid = cotecticLiquid(tmIce);
        const double h = SaltComposition::hydrohaliteWtNaCl;
        EXPECT_NEAR((c.wtNaCl - h) * liquid.wtCaCl2 - c.wtCaCl2 * (liquid.wtNaCl - h), 0.0,
                    1e-9);
        EXPECT_GT(c.wt(), liquid.wt());
    }
    if (onAnEdge) return;
    const auto back = salinity.MeltingOf(c);
    ASSERT_TRUE(back.found()) << static_cast<int>(back.status);
    EXPECT_EQ(back.lastSolid, result.lastSolid);
    EXPECT_NEAR(back.tmIce, tmIce, 1e-8);
    EXPECT_NEAR(back.tmHydrohalite, tmHh, 1e-8);
}

// Tm(ice) and Tm(hh) in either order at points of interest, MVT brines among them.
TEST(TernarySalinity, AnswerMeltsWhereItWasMeasured) {
    const struct {
        double tmIce, tmHh;
    } pairs[] = {
        {-0.5, -21.5},  {-10.0, -22.0}, {-21.2, -21.2}, {-25.0, -30.0},
        {-28.0, -26.0}, {-35.0, -45.0}, {-51.9, -52.0}, {-22.0, -22.0},
        {-25.0, -22.0}, {-28.0, -24.0}, {-24.0, -15.0}, {-26.0, -5.0},
        {-21.3, 0.0},   {-40.0, -35.0}, {-51.0, -50.0}, {-30.0, 0.1},
    };
    TernarySalinity salinity;
    for (const auto& p : pairs) expectMeltsWhereMeasured(salinity, p.tmIce, p.tmHh);
}

// Every pair a user can type, from above 0 °C to below the ternary eutectic in both meltings:
// a pair inside the fields has its answer, true to its definition; a pair outside is refused
// for the first field it lies beyond, never for want of convergence.
TEST(TernarySalinity, EveryPairOfMeltingsIsAnsweredOrRefusedForItsField) {
    const double ternary = TernarySalinity::tTernaryEutectic;
    const double binary = TernarySalinity::tNaClEutectic;
    std::vector<double> temperatures = {0.5, 0.1, 0.0, -0.05, binary + 0.05, binary,
                                        binary - 0.05, ternary + 0.05, ternary, ternary - 0.5};
    for (double t = -1.0; t > ternary; t -= 1.5) temperatures.push_back(t);
    TernarySalinity salinity;
    for (double tmIce : temperatures) {
        for (double tmHh : temperatures) {
            Status expected = Status::found;
            if (tmIce > 0.0) {
                expected = Status::iceAboveZero;
            } else if (tmIce < ternary) {
                expected = Status::iceBelowTernaryEutectic;
            } else if (tmHh > TernarySalinity::tPeritectic) {
                expected = Status::hydrohaliteAbovePeritectic;
            } else if (tmHh < ternary) {
                expected = Status::hydrohaliteBelowTernaryEutectic;
            } else if (tmHh <= tmIce && tmHh > binary) {
                expected = Status::hydrohaliteBeforeIceAboveNaClEutectic;
            } else if (tmHh > tmIce && tmIce > binary) {
                expected = Status::iceBeforeHydrohaliteAboveNaClEutectic;
            }
            if (expected == Status::found) {
                const bool onAnEdge = tmIce == ternary || tmHh == ternary ||
                                      tmHh == TernarySalinity::tPeritectic;
                expectMeltsWhereMeasured(salinity, tmIce, tmHh, onAnEdge);
            } else {
                EXPECT_EQ(salinity.FromIceAndHydrohalite(tmIce, tmHh).status, expected)
                    << "Tm(ice) " << tmIce << ", Tm(hh) " << tmHh;
            }
        }
    }
}

// From a composition to its melting temperatures and back, by both measurements and by Tm(ice)
// with the Na/Ca ratio the composition has, in g/g and in mol/mol: each path returns the
// composition. Compositions too poor in NaCl for hydrohalite have only Tm(ice) and the ratio.
TEST(TernarySalinity, CompositionComesBackFromItsMeltingTemperatures) {
    const SaltComposition compositions[] = {
        {2.0, 1.0},  {10.0, 5.0}, {20.0, 3.0},  {12.0, 12.0}, {4.0, 22.0}, {1.0, 28.0},
        {23.0, 1.0}, {20.0, 8.0}, {15.0, 13.0}, {24.0, 0.5},  {0.5, 20.0}, {0.0, 25.0},
    };
    TernarySalinity salinity;
    for (const SaltComposition& c : compositions) {
        SCOPED_TRACE(testing::Message()
                     << c.wtNaCl << " wt.% NaCl, " << c.wtCaCl2 << " wt.% CaCl2");
        const auto melting = salinity.MeltingOf(c);
        ASSERT_TRUE(melting.found()) << static_cast<int>(melting.status);
        if (!std::isnan(melting.tmHydrohalite)) {
            const auto both = salinity.FromIceAndHydrohalite(melting.tmIce, melting.tmHydrohalite);
            ASSERT_TRUE(both.found());
            EXPECT_NEAR(both.composition.wtNaCl, c.wtNaCl, 1e-8);
            EXPECT_NEAR(both.composition.wtCaCl2, c.wtCaCl2, 1e-8);
        }
        const double molarNaCa = (c.wtNaCl / SaltComposition::molarMassNaCl) /
                                 (c.wtCaCl2 / SaltComposition::molarMassCaCl2);
        const double massNaCa =
            molarNaCa * SaltComposition::molarMassNa / SaltComposition::molarMassCa;
        for (const auto& [naCa, kind] :
             {std::pair{molarNaCa, NaCa::molar}, std::pair{massNaCa, NaCa::mass}}) {
            const auto ratio = salinity.FromIceAndNaCa(melting.tmIce, naCa, kind);
            ASSERT_TRUE(ratio.found()) << static_cast<int>(ratio.status);
            EXPECT_EQ(ratio.lastSolid, melting.lastSolid);
            EXPECT_NEAR(ratio.composition.wtNaCl, c.wtNaCl, 1e-8);
            EXPECT_NEAR(ratio.composition.wtCaCl2, c.wtCaCl2, 1e-8);
        }
    }
}

// Tm(ice) alone: the two ends of the ice field's isotherm bound the salinity and the ratio of
// every composition that melts ice last there, whatever its Tm(hh).
TEST(TernarySalinity, IceAloneBoundsEveryInclusionMeltingIceLast) {
    TernarySalinity salinity;
    for (double tmIce : {-5.0, -21.0, -23.0, -30.0, -45.0, -51.0}) {
        SCOPED_TRACE(testing::Message() << "Tm(ice) " << tmIce);
        const auto bounds = salinity.FromIceAlone(tmIce);
        ASSERT_TRUE(bounds.found());
        const double wtLow = std::fmin(bounds.leastNaCl.wt(), bounds.mostNaCl.wt());
        const double wtHigh = std::fmax(bounds.leastNaCl.wt(), bounds.mostNaCl.wt());
        const double ratioLeast = bounds.ratioLeast, ratioMost = bounds.ratioMost;
        EXPECT_NEAR(bounds.leastNaCl.wtNaCl, ratioLeast * bounds.leastNaCl.wt(), 1e-12);
        EXPECT_NEAR(bounds.mostNaCl.wtNaCl, ratioMost * bounds.mostNaCl.wt(), 1e-12);
        if (tmIce > -21.2) {
            EXPECT_EQ(ratioLeast, 0.0);
            EXPECT_EQ(ratioMost, 1.0);
        }
        for (double tmHh = -52.0; tmHh <= std::fmin(tmIce, -21.2); tmHh += 1.0) {
            const auto inclusion = salinity.FromIceAndHydrohalite(tmIce, tmHh);
            if (!inclusion.found()) continue;  // hydrohalite's field lies below Tm(ice) only
            EXPECT_GE(inclusion.composition.wt(), wtLow - 1e-12) << "Tm(hh) " << tmHh;
            EXPECT_LE(inclusion.composition.wt(), wtHigh + 1e-12) << "Tm(hh) " << tmHh;
            EXPECT_GE(inclusion.composition.ratio(), ratioLeast - 1e-12);
            EXPECT_LE(inclusion.composition.ratio(), ratioMost + 1e-12);
        }
    }
}

// Na/Ca to NaCl/(NaCl+CaCl2): one mol of Na per mol of Ca is 58.443 g NaCl per 110.98 g CaCl2;
// by mass the same ratio is 22.98977/40.078 g/g.
TEST(TernarySalinity, NaCaRatioToShareOfNaCl) {
    const double share = 58.443 / (58.443 + 110.98);
    EXPECT_NEAR(TernarySalinity::ratioOfNaCa(1.0, NaCa::molar), share, 1e-15);
    EXPECT_NEAR(TernarySalinity::ratioOfNaCa(22.98977 / 40.078, NaCa::mass), share, 1e-15);
    EXPECT_EQ(TernarySalinity::ratioOfNaCa(0.0, NaCa::mass), 0.0);
    EXPECT_EQ(TernarySalinity::ratioOfNaCa(inf, NaCa::molar), 1.0);
}

}  // namespace
}  // namespace brinovex
