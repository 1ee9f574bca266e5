#pragma once

#include "water/HelmholtzState.h"
#include "water/Prop.h"

namespace brinovex {

// Writes the single-phase state evaluated at (T, rho), K and g/cm3, into prop in SI units
// with the derivatives its grade and independent variables call for. The vapour fraction
// and its derivatives are left as they were.
void storeState(double T, double rho, HelmholtzState& state, Prop* prop);

}  // namespace brinovex
