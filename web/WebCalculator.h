#pragma once

#include <string>

#include "api/Measurement.h"

namespace brinovex {

// The page's one inclusion, computed as the batch computes a row of its table: the result
// record (the batch's columns and text), the isochore with the batch's isochore table for
// it, and the trapping pressure where the isochore meets an independent temperature.
// Answers as one JSON object.
class WebCalculator {
  public:
    // `trappingTemperature` in °C; NaN for none.
    static std::string inclusion(const std::string& id, const Measurement& m,
                                 double trappingTemperature);

    // The curves the diagram shows for orientation, as {"critical": [[°C, bar], ...],
    // "threePhase": [[°C, bar], ...]}: the critical curve of H2O-NaCl from water's critical
    // point to 1000 °C and the vapour + liquid + halite curve from 0 °C to 800 °C.
    static std::string phaseCurves();
};

}  // namespace brinovex
