#pragma once

#include <functional>
#include <string>
#include <vector>

#include "table/InclusionTable.h"
#include "table/RowResult.h"

namespace brinovex {

// Computes the rows of a table on worker threads, each row as RowComputation computes it
// alone, so the numbers do not depend on the number of workers or on the rows before it.
// Each worker takes the next row not yet taken, and the results are handed on in input order
// as they complete; a worker waits rather than run further ahead of the oldest row not yet
// handed on than the rows in flight allow, so that memory does not grow with the table.
class BatchRunner {
  public:
    // The next row of the input; false at its end. Called by one worker at a time.
    using Source = std::function<bool(InclusionTable::Row&)>;
    // A row and its result as texts (one for each output), made on the worker that computed
    // it, so that the writing thread has little more to do than write.
    using Texts = std::vector<std::string>;
    using Format = std::function<Texts(const InclusionTable::Row&, const RowResult&)>;
    // A row, its result and its texts, in input order, on the calling thread; false stops
    // the run.
    using Sink = std::function<bool(const InclusionTable::Row&, const RowResult&, const Texts&)>;

    static constexpr std::size_t rowsInFlightPerWorker = 64;

    struct Workers {
        unsigned started = 0;  // 0: every row was computed on the calling thread
        std::string problem;   // why fewer workers than asked for could be started
    };

    // Every row of `source`, on up to `threads` workers (at least one).
    static Workers stream(const Source& source, const Format& format, const Sink& sink,
                          unsigned threads, bool withIsochores);

    // Every row of a table held whole, the results in input order.
    static std::vector<RowResult> run(const std::vector<InclusionTable::Row>& rows,
                                      unsigned threads, bool withIsochores);
};

}  // namespace brinovex
