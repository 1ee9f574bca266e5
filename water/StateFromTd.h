#pragma once

#include "water/HelmholtzState.h"
#include "water/Prop.h"

namespace brinovex {

// State of water at temperature T (K) and density d (kg/m3); between the saturated
// densities below the critical temperature it is the two-phase mixture.
void stateFromTd(double T, double d, Prop* prop);

// True where (T, rho), K and g/cm3, lies in the range of the formulation.
bool validTd(double T, double rho);

// Writes the two-phase mixture of vapour fraction x of the saturated states liq and vap
// at T (K), pSat (MPa) and densities rhoL, rhoV (g/cm3) into prop in SI units.
void storeTwoPhase(double T, double pSat, double x, double rhoL, double rhoV, HelmholtzState& liq,
                   HelmholtzState& vap, Prop* prop);

}  // namespace brinovex
