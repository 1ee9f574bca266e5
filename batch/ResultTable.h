#pragma once

#include <string>
#include <vector>

#include "batch/InclusionTable.h"
#include "batch/RowResult.h"

namespace brinovex {

// The results table: one record per input row, in input order: the id and the other
// columns as they came, the results with every digit the calculation carries (salinity in
// wt.% NaCl, mole fraction, °C, bar, g/cm3), the propagated standard deviations, the range
// warnings and the status: ok, "refused: " with the calculator's reason, or "error: " with
// what could not be read.
class ResultTable {
  public:
    static std::vector<std::string> header(const std::vector<std::string>& passThroughNames);
    static std::vector<std::string> record(const InclusionTable::Row& row, const RowResult& result);
    static std::string text(const InclusionTable& table, const std::vector<RowResult>& results);
};

}  // namespace brinovex
