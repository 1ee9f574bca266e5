#pragma once

#include <functional>

#include "calculator/InclusionModels.h"
#include "calculator/InclusionResult.h"

namespace brinovex {

// The isochore of an inclusion: pressures along its line of constant molar volume and
// composition, from the homogenization point upwards in steps of 1 °C, by explicit Euler
// steps of dP/dT = -(dV/dT)/(dV/dP). Stops at 900 °C or before a pressure above 5000 bar.
class Isochore {
  public:
    static constexpr double step = 1.0;                // °C
    static constexpr double lastTemperature = 900.0;   // °C
    static constexpr double highestPressure = 5000.0;  // bar
    static constexpr double absoluteZero = -273.15;    // °C

    // Hands every row to `row` as it is produced; a row that returns false ends the table.
    static void trace(InclusionModels& models, const InclusionResult& start,
                      const std::function<bool(double t, double p)>& row);
};

}  // namespace brinovex
