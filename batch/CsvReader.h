#pragma once

#include <istream>
#include <string>
#include <vector>

namespace brinovex {

// Records of a CSV text (RFC 4180: fields separated by commas, quoted where they hold a
// comma, a quote or a line break), parsed by libcsv. Blank lines hold no record; spaces
// around an unquoted field are not part of it; a byte-order mark before the first field is
// dropped.
class CsvReader {
  public:
    using Record = std::vector<std::string>;

    // Every record of the stream, in order; false when the stream could not be read.
    static bool read(std::istream& in, std::vector<Record>& records);
};

}  // namespace brinovex
