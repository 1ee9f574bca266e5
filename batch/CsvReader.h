#pragma once

#include <istream>
#include <string>
#include <vector>

namespace brinovex {

// Records of a CSV text (RFC 4180: fields separated by commas, quoted where they hold a
// comma, a quote or a line break). Blank lines hold no record; spaces around an unquoted
// field are not part of it; a byte-order mark before the first field is dropped. Written
// here rather than taken from a C library so that the same reader runs in the browser's
// WebAssembly build.
class CsvReader {
  public:
    using Record = std::vector<std::string>;

    // Every record of the stream, in order; false when the stream could not be read.
    static bool read(std::istream& in, std::vector<Record>& records);
};

}  // namespace brinovex
