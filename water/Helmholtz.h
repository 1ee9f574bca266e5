#pragma once

#include "water/HelmholtzState.h"

namespace brinovex {

// The parts of the Helmholtz energy that depend on temperature alone (K).
void evalTemperatureTerms(double T, HelmholtzState& state);

// The density-dependent parts at (T, rho) in K and g/cm3, on temperature terms already in
// state, and the properties derived from the summed energy.
void evalDensityTerms(double T, double rho, HelmholtzState& state);

// Only the pressure and its density slope (state.p, state.pD, with aD and aDD) at (T, rho),
// on temperature terms already in state, in the same arithmetic as evalDensityTerms: a Newton
// iteration on the density needs no more until it has converged.
void evalPressureTerms(double T, double rho, HelmholtzState& state);

// Both of the above in order.
void evalHelmholtz(double T, double rho, HelmholtzState& state);

// Third derivatives of the energy and the second-order properties (d2p/dT2, d2p/drho dT,
// d2p/drho2, dcv/dT) on a state fully evaluated at (T, rho).
void evalSecondDerivatives(double T, double rho, HelmholtzState& state);

// Gas constant of water, J/(g K).
constexpr double kGasConstant = 0.461522;

}  // namespace brinovex
