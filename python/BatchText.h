#pragma once

#include <string>

namespace brinovex {

// The batch tool's work on a table held as CSV text: its own reading of the table of
// inclusions, its computation of every row and its own writing of the results table and
// of the isochore table, byte for byte what brinovex_batch writes for the same file. The
// one place where the Python package meets the batch front end's tables.
class BatchText {
  public:
    struct Tables {
        std::string problem;    // why the text is no table of inclusions; empty when it is
        std::string results;    // the results table
        std::string isochores;  // the isochore table, when asked for
    };

    // With isochores, as brinovex_batch --isochores: the warnings then also say where an
    // isochore ends early.
    static Tables run(const std::string& csv, unsigned threads, bool withIsochores);
};

}  // namespace brinovex
