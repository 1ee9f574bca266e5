#pragma once

#include <limits>
#include <string>

#include "calculator/InclusionResult.h"

namespace brinovex {

// What the calculator's steps make of one measured inclusion: its state at total
// homogenization, the values that only some kinds of inclusion have, or why it is refused.
struct InclusionOutcome {
    static constexpr double none = std::numeric_limits<double>::quiet_NaN();

    // Why an inclusion has no result, as a kind the front ends can count; `refusal` says it in
    // words with the numbers of the case.
    enum class Reason {
        none,
        vapourBelowCriticalTemperature,  // homogenization to the vapour below 373.976 °C
        vapourAboveCriticalSalinity,     // too salty to homogenize to the vapour
        liquidBelowCriticalSalinity,     // too dilute to homogenize to the liquid
        belowTriplePoint,                // the bubble vanishes below 0.01 °C
        haliteOrder,                     // halite first, but the bubble vanishes before it
        noHomogenizationPressure,        // bubble first: no pressure up to 5000 bar fits
        notFinite,                       // the models give no finite number
        iceBelowEutectic,                // final ice melting below -21.2 °C
        hydrohaliteOutsideLiquidus,      // final hydrohalite melting outside -21.2 to 0.1 °C
        liquidAboveHaliteSaturation,     // a liquid richer than halite saturation at Th
        vapourBelowBranch,               // a vapour poorer than any coexisting with liquid at Th
        noSurfacePressure,               // the models give no vapour-liquid surface at Th
        aboveHaliteMelting,              // halite asked for where it has melted
        ternaryMeltings,                 // meltings no H2O-NaCl-CaCl2 composition gives
        noStateOfVapourFraction,         // no inclusion of that salinity and vapour fraction
    };

    bool ok = false;
    Reason reason = Reason::none;
    std::string refusal;  // why there is no result, in one line; empty when ok

    InclusionResult inclusion;     // t °C, p bar, x mole fraction, wt wt.%, rho kg/m3
    double coexistingWt = none;    // wt.% NaCl, two-phase: the other phase at homogenization
    double coexistingRho = none;   // kg/m3, the same phase
    double liquidFraction = none;  // three-phase, bubble first: liquid volume fraction at T1
    int iterations = -1;           // three-phase, bubble first: Newton steps taken
};

}  // namespace brinovex
