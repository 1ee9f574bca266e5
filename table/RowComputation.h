#pragma once

#include "table/InclusionTable.h"
#include "table/RowResult.h"

namespace brinovex {

// One row of the input table computed as the batch computes it, through the user-level
// Inclusion: the inclusion, its isochore when asked for, the trapping conditions at the
// row's trapping estimates, the propagated standard deviations and the warnings.
// Inclusions are independent: every row is computed on model objects of its own, built
// afresh as the calculator builds them for its one inclusion per run. The models do not
// consult the water library's failure flags, so a model set that has computed something
// else keeps traces of it wherever a state cannot be solved (far outside the fitted range);
// fresh models make each row the dialogue's own result, whatever came before it. Needs no
// threads and no files, so the browser's build runs exactly this.
class RowComputation {
  public:
    // A row that could not be read gives an empty result.
    static RowResult compute(const InclusionTable::Row& row, bool withIsochore);
};

}  // namespace brinovex
