#pragma once

#include <vector>

#include "batch/InclusionTable.h"
#include "batch/RowResult.h"

namespace brinovex {

// Computes the rows of a table on worker threads. Inclusions are independent: every row is
// computed on model objects of its own, built afresh as the calculator builds them for its
// one inclusion per run. The models do not consult the water library's failure flags, so a
// model set that has computed something else keeps traces of it wherever a state cannot be
// solved (far outside the fitted range); fresh models make each row the dialogue's own
// result, whatever came before it and whatever the number of workers. Each worker takes the
// next row not yet taken, and the results stand in input order.
class BatchRunner {
  public:
    // One row on fresh models; a row that could not be read gives an empty result.
    static RowResult computeRow(const InclusionTable::Row& row, bool withIsochore);

    // Every row, on `threads` workers (at least one, at most one per row).
    static std::vector<RowResult> run(const std::vector<InclusionTable::Row>& rows,
                                      unsigned threads, bool withIsochores);
};

}  // namespace brinovex
