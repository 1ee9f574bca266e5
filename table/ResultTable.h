#pragma once

#include <string>
#include <vector>

#include "table/InclusionTable.h"
#include "table/RowResult.h"
#include "table/TableFormat.h"

namespace brinovex {

// The results table: one record per input row, in input order: the id and the other
// columns as they came, the measured inputs the row was computed from, the results (salinity
// in wt.% NaCl, mole fraction, °C, bar or the unit asked for, g/cm3), the propagated standard deviations, the
// trapping conditions where the table gives trapping estimates, the warnings and the status:
// ok, "refused: " with the calculator's reason, or "error: " with what could not be read. A
// carried column named like one of the table's own columns is written as input_NAME, and a
// name that would stand twice is numbered (note, note_2, note_3), so that no name stands
// twice.
class ResultTable {
  public:
    // With `trapping`, the trapping estimates among the inputs and the trapping conditions
    // among the results; with `melting`, the hydrohalite and first melting among the inputs;
    // with `ternary`, the system and the Na/Ca ratio among the inputs and the H2O-NaCl-CaCl2
    // salinities among the results; with `monteCarlo`, the Monte Carlo draws' counts and points
    // after the other results. The pressure columns name their unit: ph_bar, ph_mpa or ph_kbar.
    // With `vapour`, the vapour's volume percentage estimated at room temperature last among
    // the inputs; with `phaseVolumes`, the volume fractions at room temperature last among the
    // results, and the estimated percentage then repeated as input_vapour_vol_pct (and its
    // input_vapour_vol_pct_sd), beside the computed vapour_vol_pct.
    static std::vector<std::string> header(const std::vector<std::string>& passThroughNames,
                                           bool trapping = false, bool melting = false,
                                           PressureUnit unit = {}, bool ternary = false,
                                           bool monteCarlo = false, bool vapour = false,
                                           bool phaseVolumes = false);
    static std::vector<std::string> record(const InclusionTable::Row& row, const RowResult& result,
                                           const TableFormat& format = {}, bool trapping = false,
                                           bool melting = false, bool ternary = false,
                                           bool monteCarlo = false, bool vapour = false,
                                           bool phaseVolumes = false);
    static std::string text(const InclusionTable& table, const std::vector<RowResult>& results,
                            const TableFormat& format = {});
};

}  // namespace brinovex
