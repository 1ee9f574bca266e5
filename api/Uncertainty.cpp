#include "api/Uncertainty.h"

#include <cmath>
#include <memory>
#include <vector>

#include "api/InclusionCalculation.h"
#include "calculator/InclusionModels.h"

namespace brinovex {

namespace {

struct Input {
    const char* column;
    double Measurement::*value;
    double sigma;
};

}  // namespace

Uncertainty::Spread Uncertainty::propagate(const Measurement& m) {
    std::vector<Input> inputs;
    if (m.type == Measurement::Type::twoPhase && m.fromIceMelting) {
        inputs.push_back({"tm_ice", &Measurement::iceMelting, m.iceMeltingSd});
    }
    if (m.type == Measurement::Type::threePhase) {
        inputs.push_back({"tm_halite", &Measurement::haliteDissolution, m.haliteDissolutionSd});
    }
    inputs.push_back({"th", &Measurement::homogenization, m.homogenizationSd});

    Spread spread;
    double salinity2 = 0.0;
    double density2 = 0.0;
    double pressure2 = 0.0;
    for (const Input& input : inputs) {
        if (input.sigma == 0.0) continue;
        InclusionOutcome neighbours[2];
        for (int side = 0; side < 2; ++side) {
            Measurement moved = m;
            moved.*input.value += side == 0 ? input.sigma : -input.sigma;
            // Across a change in the order in which halite and bubble disappear the
            // computation is another one: no slope there.
            const bool sameOrder = m.type == Measurement::Type::twoPhase ||
                                   moved.haliteDissolvesFirst() == m.haliteDissolvesFirst();
            if (sameOrder) {
                const auto models = std::make_unique<InclusionModels>();
                neighbours[side] = InclusionCalculation::compute(*models, moved);
            }
            if (!neighbours[side].ok) return {false, 0.0, 0.0, 0.0, input.column};
        }
        const InclusionResult& up = neighbours[0].inclusion;
        const InclusionResult& down = neighbours[1].inclusion;
        salinity2 += std::pow((up.wt - down.wt) / 2, 2);
        density2 += std::pow((up.rho * 0.001 - down.rho * 0.001) / 2, 2);
        pressure2 += std::pow((up.p - down.p) / 2, 2);
        spread.propagated = true;
    }
    if (spread.propagated) {
        spread.salinity = std::sqrt(salinity2);
        spread.density = std::sqrt(density2);
        spread.pressure = std::sqrt(pressure2);
    }
    return spread;
}

}  // namespace brinovex
