#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace brinovex {

// Hands arbitrary cells to the table path of the Python package (brinovex.batch), as a data
// frame's names and rows: the bytes split into rows at 0x1E and into cells at 0x1F, the
// first row the names; a first byte with its lowest bit set asks for the isochores too.
// Checks that the results are tied to the rows: one record per row, in order, each with a
// field for every name, the row's own id and carried cells, and a status. Returns what went
// wrong, or an empty string.
class CellsFuzz {
  public:
    static std::string check(const std::uint8_t* data, std::size_t size);
};

}  // namespace brinovex
