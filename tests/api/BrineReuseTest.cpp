// A Brine keeps its models from one state to the next. Where the water equation of state
// cannot solve a state the models need, they would read what an earlier state left; such a
// state is computed again on fresh models, so that every answer of a reused Brine is the answer
// of a fresh one, to the bit, whatever was computed before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "api/Brine.h"

namespace brinovex {
namespace {

struct State {
    double t, p, wt;  // °C, bar, wt.% NaCl
};

// 26 temperatures x 16 pressures x 10 salinities, from below the field of ice to far above the
// fitted range, from a near vacuum to beyond the water equation of state's pressures, from
// pure water to molten NaCl.
std::vector<State> grid() {
    const double pressures[] = {1e-4,  0.01,  0.1,   0.5,    1.0,    5.0,     16.0,    100.0,
                                220.0, 300.0, 500.0, 2000.0, 5000.0, 10000.0, 20000.0, 40000.0};
    const double salinities[] = {0.0, 0.01, 5.0, 10.0, 20.0, 26.0, 40.0, 70.0, 99.0, 100.0};
    std::vector<State> states;
    for (int i = 0; i < 26; ++i) {
        for (double p : pressures) {
            for (double wt : salinities) states.push_back({-60.0 + 60.0 * i, p, wt});
        }
    }
    return states;
}

bool same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string difference(const Brine::State& reused, const Brine::State& fresh) {
    if (reused.refusal != fresh.refusal)
        return "refusal \"" + reused.refusal + "\" vs \"" + fresh.refusal + "\"";
    if (reused.phase != fresh.phase) return "phase " + reused.phase + " vs " + fresh.phase;
    const std::pair<double, double> numbers[] = {{reused.density, fresh.density},
                                                 {reused.molarVolume, fresh.molarVolume},
                                                 {reused.enthalpy, fresh.enthalpy},
                                                 {reused.heatCapacity, fresh.heatCapacity}};
    for (const auto& [a, b] : numbers) {
        if (!same(a, b)) return std::to_string(a) + " vs " + std::to_string(b);
    }
    return "";
}

TEST(BrineReuse, EveryAnswerIsThatOfFreshModels) {
    const std::vector<State> states = grid();
    ASSERT_EQ(states.size(), 4160u);
    std::vector<Brine::State> fresh;
    for (const State& s : states) fresh.push_back(std::make_unique<Brine>()->at(s.t, s.p, s.wt));
    int answered = 0, differing = 0;
    for (const bool backwards : {false, true}) {
        Brine reused;
        for (std::size_t k = 0; k < states.size(); ++k) {
            const std::size_t i = backwards ? states.size() - 1 - k : k;
            const State& s = states[i];
            const std::string d = difference(reused.at(s.t, s.p, s.wt), fresh[i]);
            answered += fresh[i].refusal.empty();
            if (d.empty() || ++differing > 10) continue;
            ADD_FAILURE() << s.t << " C, " << s.p << " bar, " << s.wt << " wt.%"
                          << (backwards ? ", backwards: " : ": ") << d;
        }
    }
    EXPECT_EQ(differing, 0) << "states whose answer on reused models is not the fresh one";
    EXPECT_GT(answered, 2 * 2000) << "a grid to have answers, not only refusals";
}

}  // namespace
}  // namespace brinovex
