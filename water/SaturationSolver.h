#pragma once

#include "water/SaturationSolution.h"

namespace brinovex {

// Vapour pressure of water from an auxiliary correlation, MPa, with its slope in MPa/K.
struct AuxVaporPressure {
    double p;
    double dpdT;
};
AuxVaporPressure auxVaporPressure(double T);

// Saturation temperature (K) at p (MPa) by Newton's method on the auxiliary vapour pressure.
double auxSatTemperature(double p);

// Start estimates of the saturated liquid and vapour densities (g/cm3) at T (K).
void auxSatDensities(double T, double& rhoL, double& rhoV);

// Scaled estimate of the coexisting densities close to the critical point (T in K).
void nearCriticalSaturation(double T, SaturationSolution& solution);

// Phase equilibrium at temperature T (K): equal pressures and Gibbs energies.
void solveSaturationT(double T, SaturationSolution& solution);

// Phase equilibrium at pressure p (MPa).
void solveSaturationP(double p, SaturationSolution& solution);

}  // namespace brinovex
