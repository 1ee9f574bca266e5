#pragma once

#include <vector>

#include "batch/InclusionTable.h"
#include "batch/RowResult.h"

namespace brinovex {

// Computes the rows of a table on worker threads, each row as RowComputation computes it
// alone, so the numbers do not depend on the number of workers. Each worker takes the next
// row not yet taken, and the results stand in input order.
class BatchRunner {
  public:
    // Every row, on `threads` workers (at least one, at most one per row).
    static std::vector<RowResult> run(const std::vector<InclusionTable::Row>& rows,
                                      unsigned threads, bool withIsochores);
};

}  // namespace brinovex
