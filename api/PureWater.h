#pragma once

#include <limits>
#include <string>

#include "api/PressureUnit.h"

namespace brinovex {

// Pure water in the units of the bench: °C, bar, g/cm3. Densities come from the equation of
// state of water; the saturation curve runs from the triple point (0.01 °C, 0.00612 bar) to the
// critical point (373.976 °C, 220.55 bar).
class PureWater {
  public:
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();

    struct Density {
        std::string refusal;  // why there is no answer; empty when answered
        double density = nan;  // g/cm3
        std::string phase;     // "liquid", "vapour" or "supercritical fluid"
    };
    struct Saturation {
        std::string refusal;
        double temperature = nan;     // °C
        double pressure = nan;        // bar
        double liquidDensity = nan;   // g/cm3
        double vapourDensity = nan;   // g/cm3
    };

    // Water at a temperature (°C) and pressure (bar), single phase. A refusal says its
    // pressures in `unit`, the one the caller's user reads.
    static Density at(double tC, double pBar, PressureUnit unit = {});
    // The saturated liquid and vapour at a temperature (°C), or at a pressure (bar).
    static Saturation saturationAtTemperature(double tC);
    static Saturation saturationAtPressure(double pBar, PressureUnit unit = {});
};

}  // namespace brinovex
