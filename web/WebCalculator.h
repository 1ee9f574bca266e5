#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "api/Measurement.h"
#include "api/MonteCarlo.h"
#include "api/PressureUnit.h"

namespace brinovex {

// The page's one inclusion, computed as the batch computes a row of its table: the result
// record (the batch's columns and text), the isochore with the batch's isochore table for
// it, the trapping pressure where the isochore meets an independent temperature, and the
// outputs as the page shows them for this row ("shown", as outputs() lists them), all from
// one computation of the row. Answers as one JSON object.
class WebCalculator {
  public:
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // An input typed as a uniform range low..high: its ends as typed, which the record
    // repeats as a table's cell gives them; NaN where the input is a value.
    struct Range {
        double low = nan;
        double high = nan;
        bool given() const { return !std::isnan(low); }
    };
    // The inputs of the form that may be ranges. The measurement already holds each range's
    // middle, deviation and distribution (Measurement::setRange).
    struct Ranges {
        Range melting;  // the final ice or hydrohalite melting, whichever gives the salinity
        Range salinity;
        Range homogenization;
        Range haliteDissolution;
        Range trappingTemperature;
    };

    // `trappingTemperature` in °C; NaN for none: given, the record and the isochore table
    // are those of a table with a trap_t column. The record's pressures and the isochore
    // table's are in `unit`, their names saying so; the isochore's points and the trapping
    // pressure, which the diagram draws, stay in bar.
    // With `phaseVolumes`, also the volume fractions at m.roomTemperature; a measurement
    // fromVapour has the vapour's percentage among its record's inputs. With
    // monteCarloDraws > 0, the record is that of a run with --monte-carlo N --seed S, and the
    // answer's "monteCarlo" says what the page shows of it in words.
    static std::string inclusion(const std::string& id, Measurement m, double trappingTemperature,
                                 PressureUnit unit, bool phaseVolumes, int monteCarloDraws,
                                 std::uint64_t seed, const Ranges& ranges);

    // The outputs the page shows of an inclusion, in the order it shows them (the inclusion
    // in brief first): [{"name": the column in `unit`, "label": the words ("{other}" for the
    // coexisting phase), "unit", "sd": the column of its standard deviation or null,
    // "count": a whole number, "brief": shown in the table of many inclusions}].
    static std::string outputs(PressureUnit unit);

    // A number typed into a field of the form, read as the batch reads a field of a table
    // whose decimal sign is the comma where the text has one (185,5 is 185.5, never 1855):
    // {"value": the number} or {"problem": "\"TEXT\" is not a number"}; {"value": null} for a
    // field left empty. A measurement typed as a range low..high (CellRange) is
    // {"value": low, "high": high}; one whose ends are equal is that value, one that runs
    // from high to low is a problem.
    static std::string number(const std::string& text);

    // The curves the diagram shows for orientation, as {"critical": [[°C, bar], ...],
    // "threePhase": [[°C, bar], ...], "haliteSaturation": [[°C, wt.%], ...],
    // "criticalSalinity": [[°C, wt.%], ...]}: the critical curve of H2O-NaCl from water's
    // critical point to 1000 °C and the vapour + liquid + halite curve from 0 °C to 800 °C,
    // and the two curves of the homogenization temperature-salinity diagram (SalinityCurves).
    static std::string phaseCurves();
};

}  // namespace brinovex
