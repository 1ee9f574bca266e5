#include "table/InclusionTable.h"

#include "table/InclusionReader.h"

namespace brinovex {

bool InclusionTable::read(std::istream& in, InclusionTable& table, std::string& problem) {
    table = {};
    InclusionReader reader(in);
    if (!reader.readHeader(problem)) return false;
    table.passThroughNames = reader.passThroughNames();
    table.withTrapping = reader.hasTrapping();
    table.withMelting = reader.hasMelting();
    table.withTernary = reader.hasTernary();
    table.withVapour = reader.hasVapour();
    table.unusedNames = reader.unusedColumns();
    InclusionTable::Row row;
    while (reader.next(row)) table.rows.push_back(std::move(row));
    if (reader.failed()) {
        problem = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace brinovex
