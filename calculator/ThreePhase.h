#pragma once

#include "calculator/InclusionModels.h"
#include "calculator/InclusionResult.h"

namespace brinovex {

// Vapour + liquid + halite inclusions, in the two orders in which vapour and halite can
// disappear on heating.
class ThreePhase {
  public:
    // Halite dissolves first, the bubble disappears last. The salinity is that of the liquid
    // dissolving the last halite on the three-phase curve; the density, that of the fluid
    // on the liquid branch at the bubble-disappearance temperature.
    struct HaliteFirst {
        bool refused;  // the bubble was said to disappear below the dissolution temperature
        bool belowTriplePoint;  // the bubble disappears below the triple point of water
        InclusionResult inclusion;
    };
    static HaliteFirst haliteFirst(InclusionModels& models, double haliteDissolution,
                                   double vapourDisappearance);

    // The bubble disappears first (at T1), the halite dissolves last: the halite-saturated
    // liquid and the halite at T1, from which the homogenization-pressure iteration starts.
    struct VapourFirst {
        double t1;   // °C
        double xl1;  // mole fraction NaCl of the halite-saturated liquid at T1
        double wl1;  // wt.% NaCl, the same
        double rl1;  // kg/m3, density of that liquid
        double rh;   // kg/m3, density of halite
    };
    static VapourFirst atVapourDisappearance(InclusionModels& models, double t1);
};

}  // namespace brinovex
