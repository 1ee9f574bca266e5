// The water model solves its records and derivatives when they are first read. Whatever is
// read, and whenever, must be bit for bit what solving every record at every update gives,
// including where a state operation fails and a record keeps an earlier state. The reference
// here solves everything at every update with the library's operations, in the model's order.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/water/OwnedProp.h"
#include "water/Saturation.h"
#include "water/StateFromTd.h"
#include "water/StateFromTp.h"
#include "water/Water.h"

namespace brinovex {
namespace {

// Every record and derivative of the water model at every update, solved at once.
struct EagerWater {
    OwnedProp base = makeProp('T', 'p', 1), pPlus = makeProp('T', 'p', 1),
              tPlus = makeProp('T', 'p', 1), tMinus = makeProp('T', 'p', 1),
              satLiqT = makeProp('T', 'p', 1), satVapT = makeProp('T', 'p', 1),
              satLiqTPlus = makeProp('T', 'p', 0), satVapTPlus = makeProp('T', 'p', 0),
              satLiqTMinus = makeProp('T', 'p', 0), satVapTMinus = makeProp('T', 'p', 0),
              satLiqP = makeProp('T', 'p', 1), satVapP = makeProp('T', 'p', 1);
    double dvdp = 0.0, beta = 0.0, dvdt = 0.0;

    double volume(const OwnedProp& r) const { return 18015.0 / r->d; }
    void forward() {
        dvdp = (volume(pPlus) - volume(base)) / 0.01 / 1e5;
        beta = -dvdp / volume(base);
        dvdt = (volume(tPlus) - volume(base)) / 0.01;
    }

    void update(double t, double p) {
        const double TK = t + 273.15, PPa = p * 1e5, step = 0.01 * 1e5;
        stateFromTp(TK, PPa, 500.0, 1e-8, base.get());
        stateFromTp(TK, PPa + step, 500.0, 1e-8, pPlus.get());
        stateFromTp(TK + 0.01, PPa, 500.0, 1e-8, tPlus.get());
        stateFromTp(TK - 0.01, PPa, 500.0, 1e-8, tMinus.get());
        if (TK >= 647.126) {
            forward();
            if (TK - 0.01 < 647.126) {
                saturationAtT(TK - 0.01, satLiqTMinus.get(), satVapTMinus.get());
            } else {
                stateFromTd(TK - 0.01, 321.89, satLiqTMinus.get());
                stateFromTd(TK - 0.01, 321.89, satVapTMinus.get());
            }
            return;
        }
        saturationAtP(PPa, satLiqP.get(), satVapP.get());
        saturationAtT(TK, satLiqT.get(), satVapT.get());
        if (satVapT->p == PPa || satLiqT->p == PPa) {
            dvdp = (volume(pPlus) - volume(satLiqT)) / (pPlus->p - PPa);
            beta = -dvdp / volume(satLiqT);
            dvdt = (volume(satLiqT) - volume(tMinus)) / 0.01;
        } else if (PPa < satVapT->p && satVapT->p <= PPa + step) {
            dvdp = (volume(satVapT) - volume(base)) / (satVapT->p - PPa);
            beta = -dvdp / volume(base);
            dvdt = (volume(tPlus) - volume(base)) / 0.01;
        } else if (satLiqT->p < PPa && PPa - step <= satLiqT->p) {
            dvdp = (volume(base) - volume(satLiqT)) / (PPa - satLiqT->p);
            beta = -dvdp / volume(base);
            dvdt = (volume(base) - volume(tMinus)) / 0.01;
        } else {
            forward();
        }
        saturationAtT(TK - 0.01, satLiqTMinus.get(), satVapTMinus.get());
        if (t + 0.01 < 373.976) {
            saturationAtT(TK + 0.01, satLiqTPlus.get(), satVapTPlus.get());
        } else {
            stateFromTd(TK + 0.01, 321.89, satLiqTPlus.get());
            stateFromTd(TK + 0.01, 321.89, satVapTPlus.get());
        }
    }
};

// Same bits, NaN included.
bool same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void expectSameRecord(const Prop* lazy, const Prop* eager, const std::string& name) {
    SCOPED_TRACE(name);
    const std::pair<double, double> values[] = {
        {lazy->x, eager->x}, {lazy->T, eager->T},   {lazy->d, eager->d},   {lazy->p, eager->p},
        {lazy->f, eager->f}, {lazy->g, eager->g},   {lazy->s, eager->s},   {lazy->u, eager->u},
        {lazy->h, eager->h}, {lazy->cv, eager->cv}, {lazy->cp, eager->cp},
    };
    for (const auto& [a, b] : values) EXPECT_TRUE(same(a, b)) << a << " vs " << b;
    EXPECT_EQ(lazy->error, eager->error);
    EXPECT_EQ(lazy->phase, eager->phase);
    if (eager->grade >= 1) {
        EXPECT_TRUE(same(lazy->dp->byT, eager->dp->byT));
        EXPECT_TRUE(same(lazy->dp->byD, eager->dp->byD));
    }
}

// One output of the model and its eager counterpart, compared when read.
struct Output {
    const char* name;
    std::function<void(const Water&, const EagerWater&)> compare;
};

std::vector<Output> outputs() {
    using R = Prop* (Water::*)() const;
    const std::pair<const char*, std::pair<R, OwnedProp EagerWater::*>> records[] = {
        {"base", {&Water::base, &EagerWater::base}},
        {"pPlus", {&Water::pPlus, &EagerWater::pPlus}},
        {"tPlus", {&Water::tPlus, &EagerWater::tPlus}},
        {"tMinus", {&Water::tMinus, &EagerWater::tMinus}},
        {"satLiqT", {&Water::satLiqT, &EagerWater::satLiqT}},
        {"satVapT", {&Water::satVapT, &EagerWater::satVapT}},
        {"satLiqTPlus", {&Water::satLiqTPlus, &EagerWater::satLiqTPlus}},
        {"satVapTPlus", {&Water::satVapTPlus, &EagerWater::satVapTPlus}},
        {"satLiqTMinus", {&Water::satLiqTMinus, &EagerWater::satLiqTMinus}},
        {"satVapTMinus", {&Water::satVapTMinus, &EagerWater::satVapTMinus}},
        {"satLiqP", {&Water::satLiqP, &EagerWater::satLiqP}},
        {"satVapP", {&Water::satVapP, &EagerWater::satVapP}},
    };
    std::vector<Output> all;
    for (const auto& [name, members] : records) {
        const auto [lazy, eager] = members;
        all.push_back({name, [lazy, eager, name](const Water& w, const EagerWater& e) {
                           expectSameRecord((w.*lazy)(), (e.*eager).get(), name);
                       }});
    }
    all.push_back({"dvdp", [](const Water& w, const EagerWater& e) {
                       EXPECT_TRUE(same(w.dvdp(), e.dvdp)) << w.dvdp() << " vs " << e.dvdp;
                   }});
    all.push_back({"beta", [](const Water& w, const EagerWater& e) {
                       EXPECT_TRUE(same(w.beta(), e.beta)) << w.beta() << " vs " << e.beta;
                   }});
    all.push_back({"dvdt", [](const Water& w, const EagerWater& e) {
                       EXPECT_TRUE(same(w.dvdt(), e.dvdt)) << w.dvdt() << " vs " << e.dvdt;
                   }});
    return all;
}

// Updates of every kind, in an order that makes records keep earlier states: subcritical
// liquid and vapour, on the saturation curve and within one pressure step of it, the last
// hundredth of a kelvin below the critical temperature, supercritical, the field of ice and
// below the triple point (where the saturation and state operations fail), pressures beyond
// the saturation range and states the equation of state cannot solve.
const std::pair<double, double> updates[] = {
    {25.0, 1.0},     {300.0, 50.0},    {200.0, 15.546718}, {200.0, 15.541718}, {200.0, 15.551718},
    {373.97, 100.0}, {373.975, 221.0}, {400.0, 250.0},     {373.98, 300.0},    {-5.0, 1.0},
    {-10.0, 1000.0}, {0.005, 0.006},   {1000.0, 5000.0},   {100.0, 0.0001},    {500.0, 1000.0},
    {-30.0, 100.0},  {250.0, 300.0},   {2300.0, 40000.0},  {0.01, 0.0061},     {99.6, 1.0},
};

TEST(WaterOnDemand, EveryOutputReadAfterEveryUpdateIsTheEagerOne) {
    for (const Output& output : outputs()) {
        SCOPED_TRACE(output.name);
        double t = 0.0, p = 0.0;
        Water water(&t, &p);
        EagerWater eager;
        for (const auto& [tNext, pNext] : updates) {
            SCOPED_TRACE(testing::Message() << tNext << " C, " << pNext << " bar");
            t = tNext;
            p = pNext;
            water.Update();
            eager.update(t, p);
            output.compare(water, eager);
        }
    }
}

// Read only now and then, so that updates pile up unsolved between reads (more than the queue
// holds, in the long run), and a read after a failed operation must find the state that the
// latest successful one left.
TEST(WaterOnDemand, OutputsReadAfterUnreadUpdatesAreTheEagerOnes) {
    const std::vector<Output> all = outputs();
    for (int every : {2, 3, 7, 70}) {
        SCOPED_TRACE(testing::Message() << "read after every " << every << " updates");
        double t = 0.0, p = 0.0;
        Water water(&t, &p);
        EagerWater eager;
        int count = 0;
        for (int round = 0; round < 8; ++round) {
            for (const auto& [tNext, pNext] : updates) {
                t = tNext + 0.001 * round;
                p = pNext;
                water.Update();
                eager.update(t, p);
                if (++count % every != 0) continue;
                SCOPED_TRACE(testing::Message() << t << " C, " << p << " bar");
                const Output& output = all[count % all.size()];
                SCOPED_TRACE(output.name);
                output.compare(water, eager);
            }
        }
        for (const Output& output : all) output.compare(water, eager);
    }
}

// A read of a record that does not hold the latest update's state is counted, so that a
// caller can tell a number that depends on what was computed before; asking whether a state
// was solved reads nothing.
TEST(WaterOnDemand, ReadsOfAnEarlierStateAreCounted) {
    struct Case {
        double t, p;  // C, bar
        Prop* (Water::*record)() const;
        bool earlier;
        const char* why;
    };
    const Case cases[] = {
        {25.0, 1.0, &Water::base, false, "liquid water, solved"},
        {25.0, 1.0, &Water::satLiqT, false, "saturation at 25 C, solved"},
        {-30.0, 100.0, &Water::base, true, "in the field of ice: no state solved"},
        {-30.0, 100.0, &Water::satLiqT, true, "below the triple point: no saturation"},
        {400.0, 250.0, &Water::base, false, "supercritical, solved"},
        {400.0, 250.0, &Water::satLiqT, true, "supercritical: saturation at t not asked for"},
        {400.0, 250.0, &Water::satLiqTMinus, false, "the critical density at t - tStep"},
    };
    double t = 0.0, p = 0.0;
    Water water(&t, &p);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        t = c.t;
        p = c.p;
        water.Update();
        const unsigned long before = Water::earlierStateReads();
        water.baseSolved();
        water.saturationAtTSolved();
        EXPECT_EQ(Water::earlierStateReads(), before);
        (water.*c.record)();
        EXPECT_EQ(Water::earlierStateReads() - before, c.earlier ? 1u : 0u);
    }
}

}  // namespace
}  // namespace brinovex
