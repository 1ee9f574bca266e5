#pragma once

#include <cstdint>
#include <istream>
#include <iterator>
#include <string>
#include <vector>

#include "api/Measurement.h"
#include "api/MonteCarlo.h"
#include "api/PressureUnit.h"

namespace brinovex {

// The input table: a header row, then one inclusion per row, columns found by name in any
// order and under their common spellings (InclusionReader). Every column not read is carried
// to the output unchanged. A row that cannot be read keeps its place and says why.
class InclusionTable {
  public:
    // The measured inputs a result row repeats, in this order.
    static constexpr const char* inputColumns[] = {"type",      "tm_ice",    "salinity",
                                                   "th",        "mode",      "tm_halite",
                                                   "tm_ice_sd", "tm_halite_sd", "th_sd"};
    static constexpr std::size_t inputCount = std::size(inputColumns);
    // The independent trapping estimates a row may give, repeated after them where the table
    // has any of them.
    static constexpr const char* trappingColumns[] = {"trap_t", "trap_t_sd", "trap_p",
                                                      "trap_p_sd"};
    static constexpr std::size_t trappingCount = std::size(trappingColumns);
    // The low-temperature readings beside the final ice melting: the final hydrohalite
    // melting and the first (eutectic) melting, repeated after the measured inputs where the
    // table has any of them.
    static constexpr const char* meltingColumns[] = {"tm_hydrohalite", "tm_hydrohalite_sd", "te"};
    static constexpr std::size_t meltingCount = std::size(meltingColumns);
    // The salts of the brine and a Na/Ca ratio measured otherwise, repeated after the
    // melting columns where the table has any of them or the run is H2O-NaCl-CaCl2.
    static constexpr const char* ternaryColumns[] = {"system", "na_ca", "na_ca_sd"};
    static constexpr std::size_t ternaryCount = std::size(ternaryColumns);
    // The vapour's volume percentage estimated at room temperature, for an inclusion whose Th
    // could not be measured, repeated last where the table has it.
    static constexpr const char* vapourColumns[] = {"vapour_vol_pct", "vapour_vol_pct_sd"};
    static constexpr std::size_t vapourCount = std::size(vapourColumns);
    static constexpr std::size_t allInputCount =
        inputCount + trappingCount + meltingCount + ternaryCount + vapourCount;

    struct Row {
        std::string id;
        std::size_t line = 0;                  // where the row starts in the input text
        std::vector<std::string> passThrough;  // fields of the other columns, in their order
        std::vector<std::string> inputs;       // the fields of inputColumns, trappingColumns
                                               // meltingColumns and ternaryColumns, as read:
                                               // numbers with a
                                               // decimal point, type and mode in capitals,
                                               // assumed ones filled in
        std::string group;                     // the field of the column rows are grouped by
        Measurement measurement;               // when the row was read
        std::string error;                     // why the row cannot be read; empty if it was
        std::string warnings;                  // "; "-separated: data the row's type does not
                                               // use, a mode assumed, an id seen before
        PressureUnit pressureUnit;             // of the row's pressures, read and written
        int monteCarloDraws = 0;               // of the run's Monte Carlo uncertainty; 0: none
        std::uint64_t monteCarloSeed = MonteCarlo::defaultSeed;
        bool phaseVolumes = false;  // the run asks for the volume fractions at room temperature
    };

    std::vector<std::string> passThroughNames;  // header names of the other columns
    bool withTrapping = false;                  // the table has a trap_t or trap_p column
    bool withMelting = false;  // the table has a tm_hydrohalite, tm_hydrohalite_sd or te column
    bool withTernary = false;  // the table has a system or na_ca column, or is H2O-NaCl-CaCl2
    bool withVapour = false;   // the table has a vapour_vol_pct or vapour_vol_pct_sd column
    std::vector<std::string> unusedNames;  // carried columns, each with a close input name
    std::vector<Row> rows;

    // The whole table at once; false, with the reason, when the stream is no table of
    // inclusions at all (see InclusionReader::readHeader).
    static bool read(std::istream& in, InclusionTable& table, std::string& problem);
};

}  // namespace brinovex
