#include "web/WebTable.h"

#include <sstream>

#include "table/IsochoreTable.h"
#include "table/ResultTable.h"
#include "table/RowComputation.h"
#include "web/JsonText.h"

namespace brinovex {

std::string WebTable::open(const std::string& csvText) {
    std::istringstream in(csvText);
    std::string problem;
    if (!InclusionTable::read(in, table_, problem)) table_ = {};
    results_.assign(table_.rows.size(), RowResult{});
    return "{\"problem\":" + JsonText::string(problem) +
           ",\"rows\":" + std::to_string(table_.rows.size()) +
           ",\"header\":" + JsonText::strings(ResultTable::header(table_.passThroughNames, table_.withTrapping)) + "}";
}

std::string WebTable::compute(std::size_t row) {
    if (row >= table_.rows.size()) return "null";
    // Every row with its isochore, as the batch computes them when asked for isochores.
    results_[row] = RowComputation::compute(table_.rows[row], true);
    return "{\"record\":" + JsonText::strings(
               ResultTable::record(table_.rows[row], results_[row], {}, table_.withTrapping)) +
           ",\"isochore\":" + JsonText::points(results_[row].isochore) + "}";
}

std::string WebTable::resultsCsv() const {
    return ResultTable::text(table_, results_);
}

std::string WebTable::isochoresCsv() const {
    return IsochoreTable::text(table_, results_);
}

}  // namespace brinovex
