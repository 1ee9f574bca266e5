#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/Inclusion.h"
#include "api/InclusionOutcome.h"
#include "api/MonteCarlo.h"
#include "api/TernaryBrineSalinity.h"
#include "api/Uncertainty.h"

namespace brinovex {

// Everything the batch run finds for one row of the input table.
struct RowResult {
    struct IsochorePoint {
        double t;  // °C
        double p;  // bar
    };

    // Where the isochore meets a given trapping estimate; `given` names the input column.
    struct TrappingPoint {
        double t;           // °C
        double p;           // bar
        const char* given;  // "trap_t" or "trap_p"
    };

    InclusionOutcome outcome;
    Uncertainty::Spread spread;
    std::string warnings;                 // "; "-separated, empty when all is in range
    std::vector<IsochorePoint> isochore;  // when asked for and the inclusion is ok
    // Where the row gives a trapping temperature (trap_t) or pressure (trap_p): the pressure
    // on the isochore at that temperature, the temperature at that pressure, or why there is
    // none. Neither asked nor found: no refusal and no value.
    Inclusion::Trapping trappingPressure;     // bar
    Inclusion::Trapping trappingTemperature;  // °C
    std::vector<TrappingPoint> trappingPoints;  // those found, trap_t first
    // Where a Monte Carlo run was asked for and the inclusion has a result: its draws.
    MonteCarlo::Result monteCarlo;
    // H2O-NaCl-CaCl2: the salinity from the meltings, or why there is none; the outcome is
    // that of H2O-NaCl at its total salinity.
    std::optional<TernaryBrineSalinity::Answer> ternary;
    // Where the volume fractions at a room temperature were asked for and the inclusion has a
    // result: those fractions, or why there are none.
    Inclusion::PhaseVolumes phaseVolumes;
};

}  // namespace brinovex
