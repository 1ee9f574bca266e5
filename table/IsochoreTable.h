#pragma once

#include <string>
#include <vector>

#include "table/InclusionTable.h"
#include "table/RowResult.h"
#include "table/TableFormat.h"

namespace brinovex {

// Every isochore in one long table id,T_C,P_bar (or P_MPa, P_kbar), in input order: for each inclusion with a
// result, exactly the rows the calculator's result file holds, written as that file writes
// them (6 significant digits, unless other digits are asked for). Where the input gives
// trapping estimates, a fourth column `point` marks the homogenization row and the trapping
// points, each inserted where its temperature falls among the rows. Where the input has a host
// (a host column or the run's), two more columns follow: each row's pressure on the
// uncorrected isochore and the host's correction to it, empty for an inclusion in no host.
class IsochoreTable {
  public:
    static void appendHeader(std::string& text, const TableFormat& format = {},
                             bool trapping = false, bool host = false);
    static void appendRows(std::string& text, const InclusionTable::Row& row,
                           const RowResult& result, const TableFormat& format = {},
                           bool trapping = false, bool host = false);
    // The same rows as records of fields.
    static void appendRecords(std::vector<std::vector<std::string>>& records,
                              const InclusionTable::Row& row, const RowResult& result,
                              const TableFormat& format = {}, bool trapping = false,
                              bool host = false);
    static std::string text(const InclusionTable& table, const std::vector<RowResult>& results,
                            const TableFormat& format = {});
};

}  // namespace brinovex
