#pragma once

#include <cstdint>

#include "api/MonteCarlo.h"
#include "table/InclusionTable.h"
#include "table/RowResult.h"

namespace brinovex {

// One row of the input table computed as the batch computes it, through the user-level
// Inclusion: the inclusion, its isochore when asked for, the trapping conditions at the
// row's trapping estimates, the propagated standard deviations and the warnings.
// Inclusions are independent: every row's numbers are those of model objects built afresh, as
// the calculator builds them for its one inclusion per run. The models do not consult the
// water library's failure flags, so a model set that has computed something else keeps traces
// of it wherever a state cannot be solved (far outside the fitted range). Each thread keeps one
// set of models from row to row, and a row whose computation read such a trace is computed
// again on fresh models (Inclusion), so that each row is the dialogue's own result, whatever
// came before it. Needs no files, so the browser's build runs exactly this.
class RowComputation {
  public:
    // A row that could not be read gives an empty result.
    static RowResult compute(const InclusionTable::Row& row, bool withIsochore);
    // One measured inclusion, its trapping conditions at the measurement's trapping estimates
    // (`unit`: the pressure unit the warnings name the columns in), as a row of the table.
    // With monteCarloDraws > 0, also the Monte Carlo uncertainty of that many draws from
    // `seed`, its refusals and its disagreements with the first order in the warnings. With
    // `phaseVolumes`, also the volume fractions at the measurement's room temperature, or why
    // there are none in the warnings.
    static RowResult compute(const Measurement& m, PressureUnit unit, bool withIsochore,
                             int monteCarloDraws = 0, std::uint64_t seed = MonteCarlo::defaultSeed,
                             bool phaseVolumes = false);
};

}  // namespace brinovex
