#pragma once

#include <ostream>
#include <string>

namespace brinovex {

// The batch front end as a whole, after its arguments are parsed: reads the table of
// inclusions, computes every row, writes the results table (to `out` without a results
// file), the isochore table and the plot. Problems with files go to `err`.
class BatchProgram {
  public:
    // Exit statuses.
    static constexpr int allOk = 0;
    static constexpr int someRowNotOk = 1;  // a row refused or unreadable
    static constexpr int fileProblem = 2;   // a file cannot be read or written

    struct Options {
        std::string input;
        std::string results;    // empty: standard output
        std::string isochores;  // empty: none
        std::string plot;       // empty: none
        unsigned threads = 1;
    };

    static int run(const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace brinovex
