#pragma once

#include <string>

#include "api/Measurement.h"

namespace brinovex {

// First-order propagation of the measurement's standard deviations into the salinity, the
// bulk density and the homogenization pressure: each measured temperature with a stated
// deviation σ is moved by +σ and by -σ through the same computation, half the difference of
// the two results is that input's share, and the shares add in quadrature. A neighbour in
// which halite and bubble disappear in the other order has no result.
class Uncertainty {
  public:
    struct Spread {
        bool propagated = false;  // the three values hold one standard deviation each
        double salinity = 0.0;    // wt.% NaCl
        double density = 0.0;     // g/cm3
        double pressure = 0.0;    // bar
        std::string failedInput;  // the column whose ±σ neighbour has no result, if any
    };

    // Nothing is propagated when no deviation is stated or when a neighbour has no result.
    // Each neighbour is computed on fresh models, as an inclusion of its own.
    static Spread propagate(const Measurement& m);
};

}  // namespace brinovex
