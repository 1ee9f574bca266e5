#pragma once

#include "water/Prop.h"

namespace brinovex {

// Saturated liquid and vapour of water at a temperature in K (273.16 to 647.126 K).
void saturationAtT(double T, Prop* liq, Prop* vap);

// Saturated liquid and vapour of water at a pressure in Pa (triple-point to critical
// pressure); the saturation temperature is the T of both records.
void saturationAtP(double p, Prop* liq, Prop* vap);

// True where saturationAtT at T (K), or saturationAtP at p (Pa), stores a state into both of
// two records: inside the range of the equilibrium. Outside it they only set error = 1.
bool saturationAtTStores(double T);
bool saturationAtPStores(double p);

}  // namespace brinovex
