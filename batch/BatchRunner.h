#pragma once

#include <vector>

#include "batch/InclusionTable.h"
#include "batch/RowResult.h"
#include "calculator/InclusionModels.h"

namespace brinovex {

// Computes the rows of a table on worker threads. Inclusions are independent: each worker
// owns one set of model objects and takes the next row not yet taken, and the results stand
// in input order whatever the number of workers.
class BatchRunner {
  public:
    // One row on a worker's models; a row that could not be read gives an empty result.
    static RowResult computeRow(InclusionModels& models, const InclusionTable::Row& row,
                                bool withIsochore);

    // Every row, on `threads` workers (at least one, at most one per row).
    static std::vector<RowResult> run(const std::vector<InclusionTable::Row>& rows,
                                      unsigned threads, bool withIsochores);
};

}  // namespace brinovex
