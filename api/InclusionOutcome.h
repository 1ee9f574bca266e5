#pragma once

#include <limits>
#include <string>

#include "calculator/InclusionResult.h"

namespace brinovex {

// What the calculator's steps make of one measured inclusion: its state at total
// homogenization, the values that only some kinds of inclusion have, or why it is refused.
struct InclusionOutcome {
    static constexpr double none = std::numeric_limits<double>::quiet_NaN();

    bool ok = false;
    std::string refusal;  // why there is no result, in one line; empty when ok

    InclusionResult inclusion;     // t °C, p bar, x mole fraction, wt wt.%, rho kg/m3
    double coexistingWt = none;    // wt.% NaCl, two-phase: the other phase at homogenization
    double coexistingRho = none;   // kg/m3, the same phase
    double liquidFraction = none;  // three-phase, bubble first: liquid volume fraction at T1
    int iterations = -1;           // three-phase, bubble first: Newton steps taken
};

}  // namespace brinovex
