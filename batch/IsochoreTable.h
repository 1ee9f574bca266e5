#pragma once

#include <string>
#include <vector>

#include "batch/InclusionTable.h"
#include "batch/RowResult.h"

namespace brinovex {

// Every isochore in one long table id,T_C,P_bar, in input order: for each inclusion with a
// result, exactly the rows the calculator's result file holds, written as that file writes
// them (6 significant digits).
class IsochoreTable {
  public:
    static constexpr int digits = 6;

    static std::string text(const InclusionTable& table, const std::vector<RowResult>& results);
};

}  // namespace brinovex
