#pragma once

#include <functional>

#include "calculator/InclusionModels.h"
#include "calculator/InclusionResult.h"
#include "calculator/ThreePhase.h"

namespace brinovex {

// Total homogenization by halite dissolution at T2 of an inclusion whose bubble vanished
// at T1. Between T1 and T2 the inclusion holds liquid and halite at constant volume and
// bulk composition; Newton's method in pressure finds the P at T2 at which the
// halite-saturated liquid, whose composition is then the bulk composition, has the bulk
// density of the liquid + halite assemblage at T1 with that composition.
class HomogenizationIteration {
  public:
    static constexpr double startPressure = 2500.0;  // bar
    static constexpr double tolerance = 0.001;       // kg/m3, on the density residual
    static constexpr int lastStep = 20;              // at most 21 evaluations, n = 0..20

    struct Step {
        int n;            // Newton steps taken before this evaluation
        double p;         // bar
        double residual;  // kg/m3, liquid density minus bulk density
    };

    struct Result {
        InclusionResult inclusion;
        bool stepLimitReached;      // "not converged" after the step with n = 20
        double salinity;            // wt.% NaCl of the last evaluated liquid
        double liquidDensity;       // kg/m3, of the last evaluated liquid (the inclusion's)
        double liquidFractionAtT1;  // volume fraction of liquid at T1; halite is the rest
    };

    // Reports every evaluated step as it happens; leaves T at T2 and P, X at the last state.
    static Result run(InclusionModels& models, const ThreePhase::VapourFirst& start, double t2,
                      const std::function<void(const Step&)>& onStep);
};

}  // namespace brinovex
