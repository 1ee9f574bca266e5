// A row's volume fractions at room temperature and the reverse, a row without Th computed
// from the vapour's volume percentage: the same numbers as the user-level Inclusion, every
// answer holding the balances it comes from, and a round trip through the table's own text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "api/Brine.h"
#include "api/Inclusion.h"
#include "api/NumberFormat.h"
#include "calculator/PhaseFractions.h"
#include "table/InclusionTable.h"
#include "table/Outputs.h"
#include "table/ResultTable.h"
#include "table/RowComputation.h"

namespace brinovex {
namespace {

// The rows of a table, computed as the batch computes them.
struct Computed {
    InclusionTable table;
    std::vector<RowResult> results;
};

Computed computed(const std::string& text, double roomTemperature = 20.0,
                  bool fractions = false) {
    Computed c;
    std::istringstream in(text);
    std::string problem;
    EXPECT_TRUE(InclusionTable::read(in, c.table, problem)) << problem;
    for (InclusionTable::Row& row : c.table.rows) {
        row.measurement.roomTemperature = roomTemperature;
        row.phaseVolumes = fractions;
        c.results.push_back(RowComputation::compute(row, false));
    }
    return c;
}

double value(const RowResult& r, const char* stem) {
    return Outputs::named(stem).value(r);
}

// The inclusions a user can type, from pure water to 52 wt.% NaCl and Th from 50 to 600 °C:
// homogenizing to the liquid, to the vapour, and with the halite dissolving first or last;
// seen at 0, 1, 20 and 50 °C. Every row has fractions that fill it, each within 0 to 100 %, that
// hold its mass and NaCl with the phases at room temperature (the liquid's density that of
// the brine at that pressure and salinity), and that are the user-level Inclusion's to the
// bit; or it says in its warnings why it has none.
TEST(PhaseVolumesRow, EveryRowFillsItsVolumeAndHoldsItsMassAndNaClOrSaysWhyNot) {
    std::string table = "id,type,salinity,th,mode,tm_halite\n";
    int n = 0;
    const struct {
        const char* th;
        const char* mode;
    } homogenizations[] = {{"50", "L"},  {"150", "L"}, {"300", "L"}, {"450", "L"}, {"600", "L"},
                           {"380", "V"}, {"420", "V"}, {"500", "V"}, {"600", "V"}};
    for (const char* salinity : {"0", "2", "5", "10", "20", "26"}) {
        for (const auto& h : homogenizations) {
            table += "r" + std::to_string(++n) + ",LV," + salinity + "," + h.th + "," + h.mode +
                     ",\n";
        }
    }
    // Halite dissolving at 150 to 450 °C: 30 to 52 wt.% NaCl, first or last.
    for (const char* tmHalite : {"150", "250", "350", "450"}) {
        for (const char* th : {"100", "250", "400", "550"}) {
            table += "r" + std::to_string(++n) + ",LVH,," + th + ",," + tmHalite + "\n";
        }
    }
    int withFractions = 0, withHalite = 0, withoutFractions = 0;
    for (const double room : {0.0, 1.0, 20.0, 50.0}) {
        const Computed c = computed(table, room, true);
        for (std::size_t i = 0; i < c.results.size(); ++i) {
            const RowResult& r = c.results[i];
            const std::string where = c.table.rows[i].id + " at " + NumberFormat::exact(room);
            if (!r.outcome.ok) {
                EXPECT_TRUE(std::isnan(value(r, "vapour_vol_pct"))) << where;
                continue;  // refused: its status says why
            }
            const double vapour = value(r, "vapour_vol_pct"), liquid = value(r, "liquid_vol_pct"),
                         halite = value(r, "halite_vol_pct");
            if (std::isnan(vapour)) {
                ++withoutFractions;
                EXPECT_NE(r.warnings.find("no volume fractions at " + NumberFormat::general(room, 6) +
                                          " C: "),
                          std::string::npos)
                    << where << ": " << r.warnings;
                EXPECT_TRUE(std::isnan(liquid) && std::isnan(halite)) << where;
                continue;
            }
            ++withFractions;
            EXPECT_NEAR(vapour + liquid + halite, 100.0, 1e-9) << where;
            for (const double f : {vapour, liquid, halite}) {
                EXPECT_GE(f, 0.0) << where;
                EXPECT_LE(f, 100.0) << where;
            }
            EXPECT_DOUBLE_EQ(value(r, "degree_of_fill"), liquid / 100.0) << where;

            // The user-level answer, on an inclusion of its own.
            Inclusion inclusion;
            ASSERT_TRUE(inclusion.compute(c.table.rows[i].measurement).ok) << where;
            const Inclusion::PhaseVolumes api = inclusion.phaseVolumes(room);
            EXPECT_EQ(api.vapour, vapour) << where;
            EXPECT_EQ(api.halite, halite) << where;

            // Mass and NaCl at the phases present at room temperature.
            const double wt = r.outcome.inclusion.wt, rho = r.outcome.inclusion.rho;
            InclusionModels models;
            const PhaseFractions::Result p = PhaseFractions::fractions(models, wt, rho, room);
            ASSERT_EQ(p.status, PhaseFractions::Status::found) << where;
            const double haliteMass = halite > 0.0 ? halite / 100.0 * p.haliteRho : 0.0;
            EXPECT_NEAR(vapour / 100.0 * p.vapourRho + liquid / 100.0 * p.liquidRho + haliteMass,
                        rho, 1e-9 * rho)
                << where;
            EXPECT_NEAR(vapour / 100.0 * p.vapourRho * p.vapourWt +
                            liquid / 100.0 * p.liquidRho * p.liquidWt + haliteMass * 100.0,
                        rho * wt, 1e-9 * rho * std::max(wt, 1.0))
                << where;
            EXPECT_EQ(api.liquidSalinity, p.liquidWt) << where;
            // The liquid is the brine of its salinity at the inclusion's pressure (a hundredth
            // of a bar above it, so that pure water at its boiling pressure is read as the
            // liquid: up to 2e-6 of its density near 0 °C).
            Brine brine;
            const Brine::State l = brine.at(room, p.p + 0.01, p.liquidWt);
            EXPECT_NEAR(l.density * 1000.0, p.liquidRho, 1e-5 * p.liquidRho) << where;
            if (halite > 0.0) {
                ++withHalite;
                EXPECT_NEAR(p.liquidWt, PhaseFractions::saturation(models, room), 1e-9) << where;
            }
        }
    }
    // Most rows have fractions, some with halite; the others say why (at 0 °C, below water's
    // triple point, the models have no vapour-liquid surface).
    EXPECT_GT(withFractions, 100);
    EXPECT_GT(withHalite, 20);
    EXPECT_GT(withoutFractions, 0);
}

// Without the fractions asked for, a row has none and says nothing of them.
TEST(PhaseVolumesRow, NotAskedNoneAndNoWord) {
    const Computed c = computed("id,salinity,th\nA,10,200\n");
    ASSERT_TRUE(c.results[0].outcome.ok);
    EXPECT_TRUE(std::isnan(value(c.results[0], "vapour_vol_pct")));
    EXPECT_EQ(c.results[0].warnings.find("volume"), std::string::npos);
}

// The fractions of a row fed back as vapour_vol_pct, without th, give the row back: its
// density, Th, mode and Ph. Liquid, vapour and halite-first inclusions.
TEST(PhaseVolumesRow, FractionsFedBackGiveDensityAndThBack) {
    const Computed seen = computed(
        "id,type,salinity,th,mode,tm_halite\n"
        "A,LV,0,200,L,\nB,LV,10,200,L,\nC,LV,3,420,V,\nD,LVH,,300,,250\n",
        20.0, true);
    std::string back = "id,type,salinity,tm_halite,vapour_vol_pct\n";
    for (std::size_t i = 0; i < seen.results.size(); ++i) {
        const RowResult& r = seen.results[i];
        ASSERT_TRUE(r.outcome.ok) << seen.table.rows[i].id;
        const bool lvh = seen.table.rows[i].measurement.type == Measurement::Type::threePhase;
        back += seen.table.rows[i].id + (lvh ? ",LVH,," : ",LV,") +
                (lvh ? NumberFormat::exact(seen.table.rows[i].measurement.haliteDissolution)
                     : NumberFormat::exact(r.outcome.inclusion.wt) + ",") +
                "," + NumberFormat::exact(value(r, "vapour_vol_pct")) + "\n";
    }
    const Computed again = computed(back);
    for (std::size_t i = 0; i < again.results.size(); ++i) {
        const InclusionResult& h = seen.results[i].outcome.inclusion;
        const RowResult& r = again.results[i];
        const std::string id = again.table.rows[i].id;
        ASSERT_TRUE(r.outcome.ok) << id << ": " << r.outcome.refusal;
        EXPECT_TRUE(again.table.rows[i].measurement.fromVapour) << id;
        EXPECT_NEAR(r.outcome.inclusion.rho, h.rho, 1e-6) << id;
        EXPECT_NEAR(r.outcome.inclusion.t, h.t, 1e-5) << id;
        EXPECT_NEAR(r.outcome.inclusion.p, h.p, 1e-5 * h.p) << id;
        EXPECT_EQ(r.outcome.inclusion.liquid, h.liquid) << id;
        EXPECT_NE(r.warnings.find("th not measured: density, Th and Ph from vapour_vol_pct"),
                  std::string::npos)
            << id << ": " << r.warnings;
    }
}

// A vapour percentage and its deviation: the density, Th and Ph of the user-level answer
// (the row's Th ± in its warnings); beside a measured Th, a comparison; and what is refused,
// with the reason the user can act on.
TEST(PhaseVolumesRow, FromAVapourFractionItsSpreadAComparisonAndTheRefusals) {
    const Computed c = computed(
        "id,type,tm_ice,salinity,th,mode,tm_halite,vapour_vol_pct,vapour_vol_pct_sd\n"
        "A,LV,,10,,,,15,2\n"
        "B,LV,,10,200,L,,25,2\n"
        "C,LV,,10,200,L,,12,2\n"
        "D,LV,,10,,,,100,\n"
        "E,LV,-25,,,,,15,\n"
        "F,LV,,1,,,,95,\n"
        "G,LVH,,,,,850,15,\n");
    const std::vector<RowResult>& r = c.results;
    Inclusion inclusion;
    const Inclusion::FromVapour api = inclusion.computeFromVapour(10.0, 15.0, 2.0);
    ASSERT_TRUE(r[0].outcome.ok) << r[0].outcome.refusal;
    EXPECT_EQ(r[0].outcome.inclusion.rho / 1000.0, api.density);
    EXPECT_EQ(r[0].outcome.inclusion.t, api.homogenization);
    EXPECT_EQ(r[0].outcome.inclusion.p, api.pressure);
    // The same ±σ neighbours, each through its own density: the same spread to rounding.
    EXPECT_NEAR(value(r[0], "density_gcm3_sd"), api.densitySd, 1e-6);
    EXPECT_NEAR(value(r[0], "ph_sd"), api.pressureSd, 1e-3 * api.pressureSd);
    EXPECT_NEAR(r[0].spread.homogenization, api.homogenizationSd, 1e-3 * api.homogenizationSd);
    EXPECT_NE(r[0].warnings.find("vapour_vol_pct 15 ± 2 at 20 C (Th " +
                                 NumberFormat::general(api.homogenization, 5) + " ± " +
                                 NumberFormat::general(api.homogenizationSd, 2) +
                                 " C, to the liquid)"),
              std::string::npos)
        << r[0].warnings;
    // Th 200 °C at 10 wt.% shows 11.86 vol.% vapour: 25 ± 2 is far from it, 12 ± 2 is not.
    EXPECT_NE(r[1].warnings.find("vapour_vol_pct 25 ± 2 at 20 C not used, th gives the "
                                 "density: th gives 11.86 vol.% vapour there, more than twice "
                                 "vapour_vol_pct_sd from the estimate"),
              std::string::npos)
        << r[1].warnings;
    EXPECT_NE(r[2].warnings.find("th gives 11.86 vol.% vapour there"), std::string::npos);
    EXPECT_EQ(r[2].warnings.find("more than twice"), std::string::npos) << r[2].warnings;
    EXPECT_DOUBLE_EQ(r[1].outcome.inclusion.t, 200.0);

    EXPECT_EQ(r[3].outcome.reason, InclusionOutcome::Reason::noStateOfVapourFraction);
    EXPECT_EQ(r[3].outcome.refusal,
              "from vapour_vol_pct (no th): a vapour of 100 vol.% is no two-phase inclusion: it "
              "lies outside 0 to 100 vol.% (100: no liquid)");
    EXPECT_EQ(r[4].outcome.reason, InclusionOutcome::Reason::iceBelowEutectic);
    EXPECT_FALSE(r[5].outcome.ok);
    EXPECT_EQ(r[5].outcome.refusal.rfind("from vapour_vol_pct (no th): ", 0), 0u);
    EXPECT_EQ(r[6].outcome.reason, InclusionOutcome::Reason::aboveHaliteMelting);
}

// The results table repeats the estimate where the table has it, as input_vapour_vol_pct
// beside the computed vapour_vol_pct; the fraction columns stand last among the results.
TEST(PhaseVolumesRow, TheResultsTableNamesEveryColumnOnce) {
    const std::vector<std::string> with =
        ResultTable::header({}, false, false, {}, false, false, true, true);
    const std::vector<std::string> tail(with.end() - 7, with.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ph_bar_sd", "vapour_vol_pct", "liquid_vol_pct",
                                              "halite_vol_pct", "degree_of_fill", "warnings",
                                              "status"}));
    EXPECT_EQ(std::count(with.begin(), with.end(), "input_vapour_vol_pct"), 1);
    EXPECT_EQ(std::count(with.begin(), with.end(), "vapour_vol_pct"), 1);
    const std::vector<std::string> inputsOnly =
        ResultTable::header({}, false, false, {}, false, false, true, false);
    EXPECT_EQ(std::count(inputsOnly.begin(), inputsOnly.end(), "vapour_vol_pct_sd"), 1);
}

}  // namespace
}  // namespace brinovex
