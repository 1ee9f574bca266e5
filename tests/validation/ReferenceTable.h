#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace brinovex {

// One file of published reference values from tests/validation/data, as stored there: the
// lines starting with '#' name the source and its units and are skipped, the first other line
// names the columns, every further line is one row of comma-separated fields.
class ReferenceTable {
  public:
    explicit ReferenceTable(const std::string& fileName);  // a name inside data/

    std::size_t rows() const { return cells.size(); }

    // The field as a number: NaN for an empty field; a field that is not entirely a number, an
    // unknown column or a missing file fails the running test.
    double number(std::size_t row, const std::string& column) const;
    const std::string& text(std::size_t row, const std::string& column) const;

    // The columns whose names start with a prefix, in file order ("m_" for the molalities).
    std::vector<std::string> columnsStartingWith(const std::string& prefix) const;

    const std::string fileName;

  private:
    std::size_t columnIndex(const std::string& column) const;

    std::vector<std::string> names;
    std::vector<std::vector<std::string>> cells;
};

}  // namespace brinovex
