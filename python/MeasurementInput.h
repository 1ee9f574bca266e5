#pragma once

#include <cstddef>
#include <string>

#include "api/Measurement.h"

namespace brinovex {

// The measured temperatures of many inclusions as parallel arrays of one length, NaN where
// a value is not given, as the empty fields of the batch tool's table: a row with a halite
// dissolution temperature is three-phase (vapour + liquid + halite), any other row is
// two-phase with its salinity from the ice or hydrohalite melting or entered, as the batch
// tool reads its table. The mode is
// a code: 0 homogenizes to the liquid, 1 to the vapour, NaN neither.
struct MeasurementInput {
    const double* th;          // °C, homogenization (three-phase: vapour disappearance)
    const double* tmIce;       // °C, final ice melting
    const double* salinity;    // wt.% NaCl, entered
    const double* mode;        // 0 liquid, 1 vapour
    const double* tmHalite;    // °C, halite dissolution
    const double* tmHydrohalite;  // °C, final hydrohalite melting (two-phase)
    const double* te;             // °C, first melting, for its warnings
    const double* tmIceSd;     // °C, one standard deviation; NaN or 0: not stated
    const double* tmHaliteSd;  // °C
    const double* thSd;        // °C
    const double* tmHydrohaliteSd;  // °C
    // An inclusion without Th: the vapour's vol.% estimated at the room temperature (°C, NaN:
    // 20 °C), from which its density, Th and Ph follow. Null: none given.
    const double* vapourVolPct = nullptr;
    const double* vapourVolPctSd = nullptr;  // vol.%
    const double* roomTemperature = nullptr;

    // The measurement of row i, or why the row is no measurement (then `problem` is set).
    Measurement at(std::size_t i, std::string& problem) const;
};

}  // namespace brinovex
