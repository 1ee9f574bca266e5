#include "api/Uncertainty.h"

#include <cmath>
#include <memory>
#include <vector>

#include "api/Inclusion.h"

namespace brinovex {

namespace {

struct Input {
    const char* column;
    double Measurement::*value;
    double sigma;
};

// The squared half-differences of one result over the inputs moved so far.
class Quadrature {
  public:
    void add(double up, double down) {
        sum_ += std::pow((up - down) / 2, 2);
        any_ = true;
    }
    void fail(const char* column) {
        if (failedInput_.empty()) failedInput_ = column;
    }
    Uncertainty::Share share() const {
        Uncertainty::Share share;
        share.failedInput = failedInput_;
        if (any_ && failedInput_.empty()) share.sd = std::sqrt(sum_);
        return share;
    }

  private:
    double sum_ = 0.0;
    bool any_ = false;
    std::string failedInput_;
};

// A trapping condition of both neighbours, or the input's column where one has none.
void addTrapping(Quadrature& q, const Inclusion::Trapping& up, const Inclusion::Trapping& down,
                 const char* column) {
    if (up.refusal.empty() && down.refusal.empty()) {
        q.add(up.value, down.value);
    } else {
        q.fail(column);
    }
}

}  // namespace

std::string Uncertainty::notPropagated(const Spread& spread) {
    const std::string& input = spread.failedInput;
    if (input.empty()) return "";
    const std::string why = spread.failedReason.empty() ? "" : " (" + spread.failedReason + ")";
    return input + "_sd not propagated: no result at " + input + " ± " + input + "_sd" + why;
}

Uncertainty::Spread Uncertainty::propagate(const Measurement& m) {
    std::vector<Input> inputs;
    if (m.type == Measurement::Type::twoPhase && m.hydrohaliteMeltsLast()) {
        inputs.push_back(
            {"tm_hydrohalite", &Measurement::hydrohaliteMelting, m.hydrohaliteMeltingSd});
    } else if (m.type == Measurement::Type::twoPhase && m.fromIceMelting) {
        inputs.push_back({"tm_ice", &Measurement::iceMelting, m.iceMeltingSd});
    } else if (m.type == Measurement::Type::twoPhase && !m.fromHydrohalite) {
        inputs.push_back({"salinity", &Measurement::salinity, m.salinitySd});
    }
    if (m.type == Measurement::Type::threePhase) {
        inputs.push_back({"tm_halite", &Measurement::haliteDissolution, m.haliteDissolutionSd});
    }
    if (m.fromVapour) {
        inputs.push_back({"vapour_vol_pct", &Measurement::vapourPercent, m.vapourPercentSd});
    } else {
        inputs.push_back({"th", &Measurement::homogenization, m.homogenizationSd});
    }

    // The trapping conditions the inclusion itself has: only those get a share.
    bool atTemperature = std::isfinite(m.trappingTemperature);
    bool atPressure = std::isfinite(m.trappingPressure);
    std::unique_ptr<Inclusion> central;
    if (atTemperature || atPressure) {
        central = std::make_unique<Inclusion>();
        central->compute(m);
        atTemperature = atTemperature && central->pressureAt(m.trappingTemperature).refusal.empty();
        atPressure = atPressure && central->temperatureAt(m.trappingPressure).refusal.empty();
    }

    Spread spread;
    double salinity2 = 0.0;
    double density2 = 0.0;
    double pressure2 = 0.0;
    double homogenization2 = 0.0;
    Quadrature trappingPressure;
    Quadrature trappingTemperature;
    for (const Input& input : inputs) {
        if (input.sigma == 0.0) continue;
        std::unique_ptr<Inclusion> neighbours[2];
        for (int side = 0; side < 2; ++side) {
            Measurement moved = m;
            moved.*input.value += side == 0 ? input.sigma : -input.sigma;
            // Across a change in the order in which halite and bubble disappear the
            // computation is another one: no slope there.
            const bool sameOrder = m.type == Measurement::Type::twoPhase ||
                                   moved.haliteDissolvesFirst() == m.haliteDissolvesFirst();
            neighbours[side] = std::make_unique<Inclusion>();
            const InclusionOutcome outcome =
                sameOrder ? neighbours[side]->compute(moved) : InclusionOutcome{};
            if (!sameOrder || !outcome.ok) {
                Spread none;
                none.failedInput = input.column;
                none.failedReason = sameOrder ? outcome.refusal
                                              : "halite and bubble disappear there in the other "
                                                "order";
                if (atTemperature) none.trappingPressure.failedInput = input.column;
                if (atPressure) none.trappingTemperature.failedInput = input.column;
                return none;
            }
        }
        const InclusionResult& up = neighbours[0]->outcome().inclusion;
        const InclusionResult& down = neighbours[1]->outcome().inclusion;
        salinity2 += std::pow((up.wt - down.wt) / 2, 2);
        density2 += std::pow((up.rho * 0.001 - down.rho * 0.001) / 2, 2);
        pressure2 += std::pow((up.p - down.p) / 2, 2);
        homogenization2 += std::pow((up.t - down.t) / 2, 2);
        spread.propagated = true;
        if (atTemperature) {
            addTrapping(trappingPressure, neighbours[0]->pressureAt(m.trappingTemperature),
                        neighbours[1]->pressureAt(m.trappingTemperature), input.column);
        }
        if (atPressure) {
            addTrapping(trappingTemperature, neighbours[0]->temperatureAt(m.trappingPressure),
                        neighbours[1]->temperatureAt(m.trappingPressure), input.column);
        }
    }
    // The independent estimates' own deviations move the point along the same isochore.
    if (atTemperature && m.trappingTemperatureSd != 0.0) {
        const double t = m.trappingTemperature;
        const double sigma = m.trappingTemperatureSd;
        addTrapping(trappingPressure, central->pressureAt(t + sigma),
                    central->pressureAt(t - sigma), "trap_t");
    }
    if (atPressure && m.trappingPressureSd != 0.0) {
        const double p = m.trappingPressure;
        const double sigma = m.trappingPressureSd;
        addTrapping(trappingTemperature, central->temperatureAt(p + sigma),
                    central->temperatureAt(p - sigma), "trap_p");
    }
    if (spread.propagated) {
        spread.salinity = std::sqrt(salinity2);
        spread.density = std::sqrt(density2);
        spread.pressure = std::sqrt(pressure2);
        spread.homogenization = std::sqrt(homogenization2);
    }
    spread.trappingPressure = trappingPressure.share();
    spread.trappingTemperature = trappingTemperature.share();
    return spread;
}

}  // namespace brinovex
