#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace brinovex {

// Reads arbitrary bytes as a table of inclusions, as the batch tool, the web page and the
// Python package read one, and checks the results table's header and records: every name
// once, a carried column under its own name, input_NAME or NAME_2, NAME_3, ..., and as many
// fields in every record as the header has names; a header beyond the largest read is
// refused. Returns what went wrong, or an empty string.
class TableFuzz {
  public:
    static std::string check(const std::uint8_t* data, std::size_t size);
};

}  // namespace brinovex
