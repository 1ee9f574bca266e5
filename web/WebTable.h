#pragma once

#include <string>
#include <vector>

#include "table/InclusionTable.h"
#include "table/RowResult.h"

namespace brinovex {

// A table of inclusions in the page, read, computed row by row (so that the page can show
// its progress) and written as the batch front end reads, computes and writes it: the
// results table and the isochore table are the batch's own text, byte for byte.
class WebTable {
  public:
    // {"problem": why the text is no table, or "", "rows": count, "header": [...]}.
    std::string open(const std::string& csvText);
    // {"record": [the row's results-table fields], "isochore": [[°C, bar], ...]}.
    std::string compute(std::size_t row);
    std::string resultsCsv() const;
    std::string isochoresCsv() const;

  private:
    InclusionTable table_;
    std::vector<RowResult> results_;
};

}  // namespace brinovex
