#pragma once

#include "water/Water.h"

namespace brinovex {

// Saturation pressure of pure water and its temperature slope, in the form the
// vapour-liquid surface is built on. Up to 373 °C it is the saturated liquid of the water
// model; in the last degree below the critical temperature, where the two saturated phases
// merge, a quadratic carries the curve from 373 °C with the model's value and slope into
// the critical point of water. Meant for temperatures below the critical temperature.
class PsatWater {
  public:
    // Both read a `Water` that the caller has already updated at the temperature wanted;
    // its cached temperature selects the rule.
    static double pressure(const Water& water);  // bar
    static double slope(const Water& water);     // bar/K, along the saturation curve
};

}  // namespace brinovex
