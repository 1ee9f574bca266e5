#pragma once

#include <string>
#include <vector>

#include "api/InclusionOutcome.h"
#include "api/Uncertainty.h"

namespace brinovex {

// Everything the batch run finds for one row of the input table.
struct RowResult {
    struct IsochorePoint {
        double t;  // °C
        double p;  // bar
    };

    InclusionOutcome outcome;
    Uncertainty::Spread spread;
    std::string warnings;                 // "; "-separated, empty when all is in range
    std::vector<IsochorePoint> isochore;  // when asked for and the inclusion is ok
};

}  // namespace brinovex
