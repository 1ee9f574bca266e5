#pragma once

#include <istream>
#include <string>
#include <vector>

#include "api/Measurement.h"

namespace brinovex {

// The input table: a header row, then one inclusion per row, columns found by name in any
// order. The columns read are id, type (LV or LVH), tm_ice or salinity, th, mode (L or V),
// tm_halite and the standard deviations tm_ice_sd, tm_halite_sd and th_sd (°C); every other
// column is carried to the output unchanged. A row that cannot be read keeps its place and
// says why.
class InclusionTable {
  public:
    struct Row {
        std::string id;
        std::vector<std::string> passThrough;  // fields of the other columns, in their order
        Measurement measurement;               // when the row was read
        std::string error;                     // why the row cannot be read; empty if it was
    };

    std::vector<std::string> passThroughNames;  // header names of the other columns
    std::vector<Row> rows;

    // False, with the reason, when the stream is no table of inclusions at all: unreadable,
    // without a header, without the columns id and type, or with a column named twice.
    static bool read(std::istream& in, InclusionTable& table, std::string& problem);
};

}  // namespace brinovex
