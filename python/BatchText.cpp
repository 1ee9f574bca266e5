#include "python/BatchText.h"

#include <sstream>

#include "table/BatchRunner.h"
#include "table/InclusionTable.h"
#include "table/IsochoreTable.h"
#include "table/ResultTable.h"

namespace brinovex {

BatchText::Tables BatchText::run(const std::string& csv, unsigned threads, bool withIsochores) {
    Tables tables;
    std::istringstream in(csv);
    InclusionTable table;
    if (!InclusionTable::read(in, table, tables.problem)) return tables;
    const std::vector<RowResult> rows = BatchRunner::run(table.rows, threads, withIsochores);
    tables.results = ResultTable::text(table, rows);
    if (withIsochores) tables.isochores = IsochoreTable::text(table, rows);
    return tables;
}

}  // namespace brinovex
