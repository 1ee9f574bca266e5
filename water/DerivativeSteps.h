#pragma once

#include "water/HelmholtzState.h"
#include "water/Prop.h"
#include "water/StateField.h"

namespace brinovex {

// First derivatives of T, d, s, u (and h) with respect to pressure and enthalpy, or
// pressure and entropy, of a single-phase state evaluated at (T, rho), K and g/cm3; the
// record's second letter chooses the pair.
void singlePhaseDerivativeStep(double T, double rho, const HelmholtzState& state, Prop* prop);

// The same for a two-phase state, from the SI values already stored in the record.
void twoPhaseDerivativeStep(Prop* prop);

// Second derivatives in the record's pair of coordinates, from the quantities and their
// temperature-density derivatives up to second order.
void secondOrderDerivativeStep(const StateFields& fields, Prop* prop);

// The quantities of a single-phase state with their derivatives; the state must carry
// its second-order results.
StateFields singlePhaseFields(double T, double rho, const HelmholtzState& state);

}  // namespace brinovex
