#pragma once

#include "water/HelmholtzState.h"

namespace brinovex {

// Coexisting liquid and vapour of water from the equilibrium solvers, in the units of the
// fundamental equation (K, g/cm3, MPa). The densities carry the last correction of an
// iteration, the states the last evaluation; they differ only where an iteration ran out.
struct SaturationSolution {
    double T;     // K
    double p;     // MPa, saturation pressure
    double rhoL;  // g/cm3, saturated liquid
    double rhoV;  // g/cm3, saturated vapour
    HelmholtzState liq;
    HelmholtzState vap;
};

}  // namespace brinovex
