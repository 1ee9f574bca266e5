#pragma once

#include <limits>
#include <string>

#include "api/Measurement.h"

namespace brinovex {

// First-order propagation of the measurement's standard deviations into the salinity, the
// bulk density and the homogenization pressure, and into the trapping conditions read off
// the isochore: each input with a stated deviation σ is moved by +σ and by -σ through the
// same computation, half the difference of the two results is that input's share, and the
// shares add in quadrature. The trapping pressure at a given temperature moves with every
// measured temperature (they move the isochore) and with the given temperature itself; the
// trapping temperature at a given pressure likewise. A neighbour in which halite and bubble
// disappear in the other order has no result.
class Uncertainty {
  public:
    // One standard deviation of a trapping condition: NaN where none was propagated, with
    // the column whose ±σ neighbour has no trapping condition where that is why.
    struct Share {
        double sd = std::numeric_limits<double>::quiet_NaN();
        std::string failedInput;
    };
    struct Spread {
        bool propagated = false;    // the three values hold one standard deviation each
        double salinity = 0.0;      // wt.% NaCl
        double density = 0.0;       // g/cm3
        double pressure = 0.0;      // bar
        double homogenization = 0.0;  // °C, Th where it is a result (Measurement::fromVapour)
        std::string failedInput;    // the column whose ±σ neighbour has no result, if any
        std::string failedReason;   // why that neighbour has none (its refusal)
        Share trappingPressure;     // bar, at the trapping temperature
        Share trappingTemperature;  // °C, at the trapping pressure
    };

    // Nothing is propagated when no deviation is stated or when a neighbour has no result;
    // a trapping condition's share only where the inclusion itself has that condition.
    // Each neighbour is computed on fresh models, as an inclusion of its own.
    static Spread propagate(const Measurement& m);

    // The warning for a spread that could not be propagated because a ±σ neighbour of one input
    // has no result ("th_sd not propagated: no result at th ± th_sd (" and the neighbour's
    // refusal ")"); empty otherwise.
    static std::string notPropagated(const Spread& spread);
};

}  // namespace brinovex
