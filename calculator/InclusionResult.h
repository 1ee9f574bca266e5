#pragma once

#include <cmath>

namespace brinovex {

// The outcome of one inclusion: the state at total homogenization, from which the
// isochore starts and which the result file records.
struct InclusionResult {
    static constexpr double absoluteZero = -273.15;  // °C

    // A result holds finite numbers; the models answer outside their range with others.
    bool finite() const {
        return std::isfinite(t) && std::isfinite(p) && std::isfinite(x) && std::isfinite(wt) &&
               std::isfinite(rho);
    }

    double t = 0.0;    // °C, temperature of total homogenization
    double p = 0.0;    // bar, pressure of total homogenization
    double x = 0.0;    // mole fraction NaCl, bulk composition
    double wt = 0.0;   // wt.% NaCl, bulk salinity computed from x
    double rho = 0.0;  // kg/m3, bulk density
    bool liquid = true;  // the fluid at total homogenization is a liquid (false: a vapour)
};

}  // namespace brinovex
