#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/MonteCarlo.h"
#include "api/Measurement.h"
#include "api/PressureUnit.h"
#include "table/CsvReader.h"

namespace brinovex {

// A table of inclusions handed over as cells rather than as text (a data frame's): the
// header's names and every row's fields. Each row is read as InclusionReader reads a record
// of a file and computed as the batch tool computes it, and gives exactly one record of the
// results table, in the order given, whatever its cells hold (a line break, a lone carriage
// return, nothing at all): no text is split or re-read on the way.
class CellTable {
  public:
    using Record = CsvReader::Record;

    struct Tables {
        std::string problem;         // why the cells are no table of inclusions; empty when
                                     // they are
        Record header;               // of the results table
        std::vector<std::size_t> carried;  // for each carried column of the results (after
                                           // the id), its position among the given names
        std::size_t idColumn = 0;          // the position of the id among the given names;
                                           // their number where none is an id and the rows
                                           // are numbered 1, 2, ...
        std::string idNote;                // InclusionReader::idNote()
        std::vector<Record> results;       // one per given row, in order
        std::vector<Record> isochores;     // id, T_C, P (and point): the isochore table
                                           // without its header, when asked for
    };

    // `rows` hold as many fields as `names`; a row without a field is read as empty there.
    // Every number is written with all its digits; pressures (and trap_p read) in `unit`; a
    // row without a system column is of `system`. With monteCarloDraws > 0, each row's Monte
    // Carlo uncertainty from that many draws. A vapour_vol_pct column was estimated at
    // roomTemperature (°C); with phaseVolumes every row gives its volume fractions there.
    static Tables run(const Record& names, const std::vector<Record>& rows, unsigned threads,
                      bool withIsochores, PressureUnit unit = {},
                      Measurement::System system = Measurement::System::h2oNaCl,
                      int monteCarloDraws = 0, std::uint64_t seed = MonteCarlo::defaultSeed,
                      double roomTemperature = 20.0, bool phaseVolumes = false);
};

}  // namespace brinovex
