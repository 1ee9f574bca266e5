// Isochores in quartz as every front end gets them (RowComputation), over the inclusions a
// user can type: dilute to halite-saturated, homogenizing to the liquid, to the vapour and by
// halite dissolution. Every row is asked its own question back: the fluid at (T, P) fills the
// cavity the quartz carried from (Th, Ph),
//   v(T, P) = v(Th, Ph) Vq(T, P) / Vq(Th, Ph),
// that is its density is rho(Th, Ph) Vq(Th, Ph) / Vq(T, P), within the bound of the solve.
// A table that ends before 900 °C says why, or ends where the next row would pass 5000 bar.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "api/Inclusion.h"
#include "calculator/InclusionModels.h"
#include "properties/Quartz.h"
#include "table/RowComputation.h"

namespace brinovex {
namespace {

Measurement twoPhase(double wt, double th, bool toVapour) {
    Measurement m;
    m.salinity = wt;
    m.homogenization = th;
    m.toVapour = toVapour;
    m.host = Measurement::Host::quartz;
    return m;
}

Measurement haliteLast(double tmHalite, double th) {
    Measurement m;
    m.type = Measurement::Type::threePhase;
    m.haliteDissolution = tmHalite;
    m.homogenization = th;
    m.host = Measurement::Host::quartz;
    return m;
}

// The pressure (bar) by which the row misses its definition: the fluid's volume less the
// cavity's over the slope of that difference in pressure.
class Definition {
  public:
    explicit Definition(const InclusionResult& h) {
        models_.mixture.phase =
            h.liquid ? InclusionModels::Phase::liquid : InclusionModels::Phase::vapour;
        models_.X = h.x;
        models_.T = h.t;
        models_.P = h.p;
        models_.mixture.Update();
        v0_ = models_.mixture.v;
        qt_ = h.t;
        qp_ = h.p;
        quartz_.Update();
        hostAtStart_ = quartz_.v;
    }
    double missedBy(double t, double p) {
        models_.T = t;
        models_.P = p;
        models_.mixture.Update();
        qt_ = t;
        qp_ = p;
        quartz_.Update();
        const double cavity = v0_ * quartz_.v / hostAtStart_;
        const double slope = models_.mixture.dvdp - v0_ * quartz_.dvdp / hostAtStart_;
        return (models_.mixture.v - cavity) / slope;
    }

  private:
    InclusionModels models_;
    double v0_ = 0.0;
    double qt_ = 0.0;
    double qp_ = 0.0;
    Quartz quartz_{&qt_, &qp_};
    double hostAtStart_ = 0.0;
};

TEST(HostIsochoreSweep, EveryRowInQuartzHoldsItsDefinition) {
    std::vector<Measurement> grid;
    for (const double wt : {0.0, 2.0, 5.0, 10.0, 15.0, 20.0, 26.0}) {
        for (const double th : {50.0, 100.0, 200.0, 300.0, 400.0, 500.0, 600.0}) {
            grid.push_back(twoPhase(wt, th, false));
        }
    }
    for (const double wt : {0.01, 0.1, 1.0, 3.0}) {
        for (const double th : {380.0, 420.0, 500.0, 600.0}) grid.push_back(twoPhase(wt, th, true));
    }
    // Halite dissolving last, from 300 to 650 °C: about 38 to 75 wt.% NaCl.
    for (const auto& [tm, th] : {std::pair{300.0, 100.0}, {350.0, 150.0}, {400.0, 300.0},
                                 {450.0, 250.0}, {500.0, 450.0}, {600.0, 300.0}, {650.0, 500.0}}) {
        grid.push_back(haliteLast(tm, th));
    }
    int computed = 0;
    int endedEarly = 0;
    for (const Measurement& m : grid) {
        const std::string which = (m.type == Measurement::Type::threePhase
                                       ? "LVH tm_halite " + std::to_string(m.haliteDissolution)
                                       : std::to_string(m.salinity) + " wt.%") +
                                  " th " + std::to_string(m.homogenization) +
                                  (m.toVapour ? " V" : "");
        const RowResult row = RowComputation::compute(m, {}, true);
        if (!row.outcome.ok) continue;
        ++computed;
        const InclusionResult& h = row.outcome.inclusion;
        ASSERT_FALSE(row.isochore.empty()) << which;
        EXPECT_EQ(row.isochore.front().t, h.t) << which;
        EXPECT_EQ(row.isochore.front().p, h.p) << which;
        Definition definition(h);
        for (const RowResult::IsochorePoint& point : row.isochore) {
            EXPECT_LE(std::fabs(definition.missedBy(point.t, point.p)), 1e-7 * point.p)
                << which << " at " << point.t << " C, " << point.p << " bar";
            EXPECT_GE(point.p, h.p) << which << " at " << point.t << " C";
        }
        // Ended before 900 °C: a reason in the warnings, or the next row past 5000 bar.
        const double last = row.isochore.back().t;
        if (last + 1.0 <= 900.0) {
            ++endedEarly;
            Inclusion inclusion;
            inclusion.compute(m);
            const Inclusion::Trapping next =
                inclusion.pressureInHost(last + 1.0, Inclusion::Host::quartz);
            const bool toTheTop = next.refusal.find("passes 5000 bar") != std::string::npos;
            EXPECT_TRUE(toTheTop || !row.warnings.empty())
                << which << " ends at " << last << " C without a reason";
            if (!toTheTop) {
                EXPECT_NE(next.refusal, "") << which << ": a pressure at " << last + 1.0 << " C";
            }
        }
    }
    EXPECT_GE(computed, 45);
    EXPECT_GE(endedEarly, 20);
}

}  // namespace
}  // namespace brinovex
