#pragma once

#include "water/Prop.h"

namespace brinovex {

// Single-phase state of water at temperature T (K) and pressure p (Pa), solved for the
// density from the start density dStart (kg/m3) to the relative pressure tolerance tol.
// Points outside the fluid region or on the saturation curve leave error = 1.
void stateFromTp(double T, double p, double dStart, double tol, Prop* prop);

}  // namespace brinovex
