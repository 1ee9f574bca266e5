#pragma once

#include <string>

#include "api/Measurement.h"
#include "api/PressureUnit.h"

namespace brinovex {

// The page's one inclusion, computed as the batch computes a row of its table: the result
// record (the batch's columns and text), the isochore with the batch's isochore table for
// it, the trapping pressure where the isochore meets an independent temperature, and the
// outputs as the page shows them for this row ("shown", as outputs() lists them), all from
// one computation of the row. Answers as one JSON object.
class WebCalculator {
  public:
    // `trappingTemperature` in °C; NaN for none: given, the record and the isochore table
    // are those of a table with a trap_t column. The record's pressures and the isochore
    // table's are in `unit`, their names saying so; the isochore's points and the trapping
    // pressure, which the diagram draws, stay in bar.
    // With `phaseVolumes`, also the volume fractions at m.roomTemperature; a measurement
    // fromVapour has the vapour's percentage among its record's inputs.
    static std::string inclusion(const std::string& id, Measurement m, double trappingTemperature,
                                 PressureUnit unit = {}, bool phaseVolumes = false);

    // The outputs the page shows of an inclusion, in the order it shows them (the inclusion
    // in brief first): [{"name": the column in `unit`, "label": the words ("{other}" for the
    // coexisting phase), "unit", "sd": the column of its standard deviation or null,
    // "count": a whole number, "brief": shown in the table of many inclusions}].
    static std::string outputs(PressureUnit unit);

    // A number typed into a field of the form, read as the batch reads a field of a table
    // whose decimal sign is the comma where the text has one (185,5 is 185.5, never 1855):
    // {"value": the number} or {"problem": "\"TEXT\" is not a number"}; {"value": null} for a
    // field left empty.
    static std::string number(const std::string& text);

    // The curves the diagram shows for orientation, as {"critical": [[°C, bar], ...],
    // "threePhase": [[°C, bar], ...], "haliteSaturation": [[°C, wt.%], ...],
    // "criticalSalinity": [[°C, wt.%], ...]}: the critical curve of H2O-NaCl from water's
    // critical point to 1000 °C and the vapour + liquid + halite curve from 0 °C to 800 °C,
    // and the two curves of the homogenization temperature-salinity diagram (SalinityCurves).
    static std::string phaseCurves();
};

}  // namespace brinovex
