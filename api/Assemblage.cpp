#include "api/Assemblage.h"

#include <algorithm>
#include <cmath>

namespace brinovex {

// Sums of deviations from the first value keep the variance accurate when the values are
// large beside their spread (homogenization pressures of thousands of bar).
void Assemblage::Statistic::add(double value) {
    if (!std::isfinite(value)) return;
    if (n == 0) {
        first_ = value;
        min = max = value;
    }
    ++n;
    const double d = value - first_;
    sum_ += d;
    sumOfSquares_ += d * d;
    min = std::min(min, value);
    max = std::max(max, value);
    mean = first_ + sum_ / n;
    sd = n < 2 ? nan : std::sqrt(std::max(0.0, (sumOfSquares_ - sum_ * sum_ / n) / (n - 1)));
}

void Assemblage::addResult(double tH, double wt, double rho, double pH, double trappingPressure) {
    ++withResults;
    th.add(tH);
    salinity.add(wt);
    density.add(rho);
    ph.add(pH);
    trapP.add(trappingPressure);
}

bool Assemblage::consistent(double maxThRange) const {
    return th.n > 0 && th.max - th.min <= maxThRange;
}

void Assemblage::addMember(const Measurement& m, const InclusionOutcome& outcome,
                           double trappingPressure) {
    const InclusionResult& r = outcome.inclusion;
    if (outcome.ok) {
        addResult(r.t, r.wt, r.rho * 0.001, r.p, trappingPressure);
    } else {
        addRefused();
    }
    // A Th found from a vapour fraction was not seen: it records no boiling.
    if (m.fromVapour) return;
    const bool twoPhase = m.type == Measurement::Type::twoPhase;
    const bool byBubble = twoPhase ? !m.toVapour : m.haliteDissolvesFirst();
    const bool seenToVapour =
        twoPhase && m.toVapour &&
        (outcome.ok || outcome.reason == InclusionOutcome::Reason::vapourBelowCriticalTemperature);
    if (outcome.ok && byBubble) {
        boilingCandidates_.push_back({Homogenization::liquid, r.t, m.homogenizationSd, r.p});
    } else if (seenToVapour) {
        boilingCandidates_.push_back(
            {Homogenization::vapour, m.homogenization, m.homogenizationSd, outcome.ok ? r.p : nan});
    }
}

Assemblage::Boiling Assemblage::boiling(double maxGap) const {
    Boiling b;
    std::vector<bool> agrees(boilingCandidates_.size(), false);
    for (std::size_t i = 0; i < boilingCandidates_.size(); ++i) {
        const Member& liquid = boilingCandidates_[i];
        if (liquid.to != Homogenization::liquid) {
            ++b.vapourMembers;
            continue;
        }
        ++b.liquidMembers;
        for (std::size_t j = 0; j < boilingCandidates_.size(); ++j) {
            const Member& vapour = boilingCandidates_[j];
            if (vapour.to != Homogenization::vapour) continue;
            const double gap = std::fabs(liquid.th - vapour.th);
            const double tolerance =
                std::isnan(maxGap) ? 2.0 * std::hypot(liquid.thSd, vapour.thSd) : maxGap;
            if (!(gap >= b.gap)) {
                b.gap = gap;
                b.tolerance = tolerance;
            }
            if (gap <= tolerance) agrees[i] = agrees[j] = true;
        }
    }
    Statistic t;
    Statistic p;
    for (std::size_t i = 0; i < boilingCandidates_.size(); ++i) {
        if (!agrees[i]) continue;
        ++b.members;
        t.add(boilingCandidates_[i].th);
        p.add(boilingCandidates_[i].ph);
    }
    b.recorded = b.members > 0;
    b.temperature = t.mean;
    b.pressure = p.mean;
    return b;
}

}  // namespace brinovex
