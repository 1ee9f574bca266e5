#pragma once

#include "water/Prop.h"

namespace brinovex {

// Single-phase state of water at temperature T (K) and pressure p (Pa), solved for the
// density from the start density dStart (kg/m3) to the relative pressure tolerance tol.
// Points outside the fluid region or on the saturation curve leave error = 1.
void stateFromTp(double T, double p, double dStart, double tol, Prop* prop);

// The state of water at temperature T (K) and pressure p (Pa) on the given side of its
// saturation curve (kLiquidSide or kVaporSide), stable or metastable: superheated liquid past
// the boiling point, supercooled liquid in the field of ice, supersaturated vapour. Below the
// critical temperature the equation of state describes these continuations well away from the
// spinodal; above it the side only chooses the start density. A state that does not converge
// leaves error = 1.
void stateOnSideFromTp(double T, double p, int side, double tol, Prop* prop);

// True where (T, p), K and MPa, lies in the fluid region of the formulation, outside the
// stability fields of the ices.
bool validTp(double T, double p);

// Side of the saturation curve of (T, p), K and MPa.
constexpr int kLiquidSide = 3;
constexpr int kOnSaturation = 4;
constexpr int kVaporSide = 5;
int phaseRegion(double T, double p);

// Densities (g/cm3) between which the Newton iteration stays at T (K) on the side of the
// critical density where rho lies.
void densityBounds(double T, double rho, double& lo, double& hi);

// Newton iteration on p(T, rho) = p (K, MPa, g/cm3) and the store of the converged state.
void densityNewton(double T, double p, double rho, double tol, Prop* prop);

}  // namespace brinovex
