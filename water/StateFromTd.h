#pragma once

#include "water/Prop.h"

namespace brinovex {

// State of water at temperature T (K) and density d (kg/m3); between the saturated
// densities below the critical temperature it is the two-phase mixture.
void stateFromTd(double T, double d, Prop* prop);

}  // namespace brinovex
