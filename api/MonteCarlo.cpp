#include "api/MonteCarlo.h"

#include <algorithm>
#include <cmath>

#include "api/Inclusion.h"
#include "api/RandomDeviates.h"

namespace brinovex {

namespace {

// The 97.5 % point of the standard normal distribution: a normal quantity lies within this
// many standard deviations of its mean with a probability of 95 %.
constexpr double normal95 = 1.959963984540054;

// The inputs in the order of the numbers drawn for them.
struct Input {
    double Measurement::*value;
    double Measurement::*sd;
    Measurement::Distribution Measurement::*distribution;
};
constexpr Input inputs[MonteCarlo::numbersPerDraw] = {
    {&Measurement::iceMelting, &Measurement::iceMeltingSd, &Measurement::iceMeltingDistribution},
    {&Measurement::hydrohaliteMelting, &Measurement::hydrohaliteMeltingSd,
     &Measurement::hydrohaliteMeltingDistribution},
    {&Measurement::haliteDissolution, &Measurement::haliteDissolutionSd,
     &Measurement::haliteDissolutionDistribution},
    {&Measurement::homogenization, &Measurement::homogenizationSd,
     &Measurement::homogenizationDistribution},
    {&Measurement::trappingTemperature, &Measurement::trappingTemperatureSd,
     &Measurement::trappingTemperatureDistribution},
    {&Measurement::trappingPressure, &Measurement::trappingPressureSd,
     &Measurement::trappingPressureDistribution},
    {&Measurement::salinity, &Measurement::salinitySd, &Measurement::salinityDistribution},
};
enum Slot {
    iceMelting,
    hydrohaliteMelting,
    haliteDissolution,
    homogenization,
    trapT,
    trapP,
    salinity
};

// Which inputs this inclusion's answer reads, as the first-order propagation moves them: the
// final melting that gives a two-phase salinity (or the salinity entered, where it has a
// deviation of its own), the halite dissolution of a three-phase inclusion, the
// homogenization, and the trapping estimates the inclusion has an answer at.
struct Moved {
    bool slot[MonteCarlo::numbersPerDraw] = {};
};

Moved movedInputs(const Measurement& m, bool atTemperature, bool atPressure) {
    Moved moved;
    if (m.type == Measurement::Type::twoPhase) {
        moved.slot[hydrohaliteMelting] = m.hydrohaliteMeltsLast();
        moved.slot[iceMelting] = m.iceMeltsLast();
        moved.slot[salinity] = !m.fromIceMelting && !m.fromHydrohalite;
    } else {
        moved.slot[haliteDissolution] = true;
    }
    moved.slot[homogenization] = true;
    moved.slot[trapT] = atTemperature;
    moved.slot[trapP] = atPressure;
    for (int k = 0; k < MonteCarlo::numbersPerDraw; ++k) {
        moved.slot[k] = moved.slot[k] && m.*inputs[k].sd != 0.0;
    }
    // Without a Th the vapour's volume percentage stands in its place, on its numbers.
    if (m.fromVapour) moved.slot[homogenization] = m.vapourPercentSd != 0.0;
    return moved;
}

// A deviate of one input's distribution from a uniform number u in (0, 1): the normal one at
// the same probability, or a point of the range value ± sqrt(3) sd, whose standard deviation
// is sd.
double deviate(Measurement::Distribution distribution, double sd, double u) {
    switch (distribution) {
        case Measurement::Distribution::normal:
            return sd * RandomDeviates::inverseNormal(u);
        case Measurement::Distribution::uniform:
            return sd * std::sqrt(3.0) * (2.0 * u - 1.0);
    }
    return 0.0;
}

// The phases of a draw disappear in the order observed on the inclusion itself.
bool sameOrder(const Measurement& observed, const Measurement& drawn) {
    if (observed.type == Measurement::Type::threePhase) {
        return drawn.haliteDissolvesFirst() == observed.haliteDissolvesFirst();
    }
    return drawn.hydrohaliteMeltsLast() == observed.hydrohaliteMeltsLast();
}

// The trapping conditions the inclusion itself has at its estimates.
struct Trapping {
    bool atTemperature = false;
    bool atPressure = false;
};

Trapping trappingOf(Inclusion& inclusion, const Measurement& m) {
    Trapping trapping;
    if (!inclusion.outcome().ok) return trapping;
    trapping.atTemperature = std::isfinite(m.trappingTemperature) &&
                             inclusion.pressureAt(m.trappingTemperature).refusal.empty();
    trapping.atPressure = std::isfinite(m.trappingPressure) &&
                          inclusion.temperatureAt(m.trappingPressure).refusal.empty();
    return trapping;
}

MonteCarlo::Interval intervalOf(std::vector<double> values, double firstOrder) {
    MonteCarlo::Interval interval;
    interval.firstOrder = firstOrder;
    interval.n = static_cast<int>(values.size());
    if (values.empty()) return interval;
    std::sort(values.begin(), values.end());
    interval.median = MonteCarlo::quantile(values, 0.5);
    interval.low = MonteCarlo::quantile(values, 0.025);
    interval.high = MonteCarlo::quantile(values, 0.975);
    const double expected = normal95 * firstOrder;
    interval.differs = std::isfinite(firstOrder) && std::fabs(interval.halfWidth() - expected) >
                                                        MonteCarlo::flagFraction * expected;
    return interval;
}

}  // namespace

double MonteCarlo::quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return nan;
    const double h = (static_cast<double>(sorted.size()) - 1.0) * q;
    const auto below = static_cast<std::size_t>(std::floor(h));
    if (below + 1 >= sorted.size()) return sorted.back();
    return sorted[below] + (h - static_cast<double>(below)) * (sorted[below + 1] - sorted[below]);
}

std::string MonteCarlo::notDrawn(const Measurement& m) {
    Inclusion inclusion;
    const InclusionOutcome& outcome = inclusion.compute(m);
    if (!outcome.ok) return outcome.refusal;
    const Trapping trapping = trappingOf(inclusion, m);
    const Moved moved = movedInputs(m, trapping.atTemperature, trapping.atPressure);
    if (std::none_of(std::begin(moved.slot), std::end(moved.slot), [](bool b) { return b; })) {
        return "no standard deviation is stated for what the inclusion's answer reads";
    }
    return "";
}

std::vector<MonteCarlo::Draw> MonteCarlo::compute(const Measurement& m, const Options& options,
                                                  int first, int last) {
    std::vector<Draw> draws;
    if (last <= first) return draws;
    Inclusion inclusion;
    inclusion.compute(m);
    const Trapping trapping = trappingOf(inclusion, m);
    const Moved moved = movedInputs(m, trapping.atTemperature, trapping.atPressure);

    RandomDeviates numbers(options.seed);
    numbers.skip(static_cast<unsigned long long>(first) * numbersPerDraw);
    draws.reserve(static_cast<std::size_t>(last - first));
    for (int i = first; i < last; ++i) {
        Measurement drawn = m;
        for (int k = 0; k < numbersPerDraw; ++k) {
            const double u = numbers.uniform();
            if (!moved.slot[k]) continue;
            if (k == homogenization && m.fromVapour) {
                drawn.vapourPercent += m.vapourPercentSd * RandomDeviates::inverseNormal(u);
                continue;
            }
            drawn.*inputs[k].value += deviate(m.*inputs[k].distribution, m.*inputs[k].sd, u);
        }
        Draw& draw = draws.emplace_back();
        if (!sameOrder(m, drawn)) {
            draw.status = DrawStatus::otherOrder;
            continue;
        }
        const InclusionOutcome& outcome = inclusion.compute(drawn);
        if (!outcome.ok) {
            draw.status = DrawStatus::refused;
            draw.reason = outcome.reason;
            draw.refusal = outcome.refusal;
            continue;
        }
        draw.salinity = outcome.inclusion.wt;
        draw.density = outcome.inclusion.rho * 0.001;
        draw.pressure = outcome.inclusion.p;
        if (trapping.atTemperature) {
            const Inclusion::Trapping p =
                inclusion.pressureAt(drawn.trappingTemperature, options.unit);
            draw.trappingPressure = p.value;
            draw.trappingRefusal = p.refusal;
        }
        if (trapping.atPressure) {
            const Inclusion::Trapping t =
                inclusion.temperatureAt(drawn.trappingPressure, options.unit);
            draw.trappingTemperature = t.value;
            if (draw.trappingRefusal.empty()) draw.trappingRefusal = t.refusal;
        }
    }
    return draws;
}

MonteCarlo::Result MonteCarlo::summarize(const std::vector<Draw>& draws,
                                         const Uncertainty::Spread& firstOrder) {
    Result result;
    result.draws = static_cast<int>(draws.size());
    std::vector<double> salinity, density, pressure, trappingPressure, trappingTemperature;
    for (const Draw& draw : draws) {
        switch (draw.status) {
            case DrawStatus::otherOrder:
                ++result.otherOrder;
                continue;
            case DrawStatus::refused: {
                auto same =
                    std::find_if(result.refusals.begin(), result.refusals.end(),
                                 [&draw](const Refusals& r) { return r.reason == draw.reason; });
                if (same == result.refusals.end()) {
                    same = result.refusals.insert(result.refusals.end(),
                                                  Refusals{draw.reason, 0, draw.refusal});
                }
                ++same->count;
                continue;
            }
            case DrawStatus::result:
                break;
        }
        ++result.withResults;
        salinity.push_back(draw.salinity);
        density.push_back(draw.density);
        pressure.push_back(draw.pressure);
        if (std::isfinite(draw.trappingPressure)) trappingPressure.push_back(draw.trappingPressure);
        if (std::isfinite(draw.trappingTemperature)) {
            trappingTemperature.push_back(draw.trappingTemperature);
        }
        if (!draw.trappingRefusal.empty()) {
            if (result.trappingRefused == 0) result.trappingRefusal = draw.trappingRefusal;
            ++result.trappingRefused;
        }
    }
    // The most frequent reason first; among equally frequent ones, the first met.
    std::stable_sort(result.refusals.begin(), result.refusals.end(),
                     [](const Refusals& a, const Refusals& b) { return a.count > b.count; });
    const bool propagated = firstOrder.propagated;
    result.salinity = intervalOf(salinity, propagated ? firstOrder.salinity : nan);
    result.density = intervalOf(density, propagated ? firstOrder.density : nan);
    result.pressure = intervalOf(pressure, propagated ? firstOrder.pressure : nan);
    result.trappingPressure = intervalOf(trappingPressure, firstOrder.trappingPressure.sd);
    result.trappingTemperature = intervalOf(trappingTemperature, firstOrder.trappingTemperature.sd);
    return result;
}

MonteCarlo::Result MonteCarlo::run(const Measurement& m, const Options& options) {
    return run(m, options, Uncertainty::propagate(m));
}

MonteCarlo::Result MonteCarlo::run(const Measurement& m, const Options& options,
                                   const Uncertainty::Spread& firstOrder) {
    Result result;
    result.notDrawn = options.draws < 1 ? "the number of draws must be at least 1" : notDrawn(m);
    if (!result.notDrawn.empty()) return result;
    return summarize(compute(m, options, 0, options.draws), firstOrder);
}

}  // namespace brinovex
