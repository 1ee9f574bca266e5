#include "tests/validation/ReferenceTable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace brinovex {

namespace {

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) result.push_back(field);
    if (!line.empty() && line.back() == ',') result.emplace_back();
    return result;
}

}  // namespace

ReferenceTable::ReferenceTable(const std::string& fileName) : fileName(fileName) {
    std::ifstream in(std::string(BRINOVEX_SOURCE_DIR) + "/tests/validation/data/" + fileName);
    if (!in) {
        ADD_FAILURE() << "cannot read the reference table " << fileName;
        return;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // a file with DOS line ends
        if (line.empty() || line[0] == '#') continue;
        if (names.empty()) {
            names = fields(line);
            continue;
        }
        cells.push_back(fields(line));
        if (cells.back().size() != names.size()) {
            ADD_FAILURE() << fileName << ": the row \"" << line << "\" has " << cells.back().size()
                          << " fields for " << names.size() << " columns";
            cells.back().resize(names.size());
        }
    }
}

std::size_t ReferenceTable::columnIndex(const std::string& column) const {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == column) return i;
    }
    ADD_FAILURE() << fileName << " has no column " << column;
    return names.size();
}

const std::string& ReferenceTable::text(std::size_t row, const std::string& column) const {
    static const std::string none;
    const std::size_t i = columnIndex(column);
    return i < names.size() && row < cells.size() ? cells[row][i] : none;
}

double ReferenceTable::number(std::size_t row, const std::string& column) const {
    const std::string& field = text(row, column);
    if (field.empty()) return std::nan("");
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(field.c_str(), &end);
    if (errno != 0 || *end != '\0') {
        ADD_FAILURE() << fileName << ", column " << column << ": \"" << field
                      << "\" is not a number";
        return std::nan("");
    }
    return value;
}

std::vector<std::string> ReferenceTable::columnsStartingWith(const std::string& prefix) const {
    std::vector<std::string> result;
    for (const std::string& name : names) {
        if (name.rfind(prefix, 0) == 0) result.push_back(name);
    }
    return result;
}

}  // namespace brinovex
