#include "batch/IsochoreTable.h"

#include "batch/CsvWriter.h"
#include "api/NumberFormat.h"

namespace brinovex {

std::string IsochoreTable::text(const InclusionTable& table,
                                const std::vector<RowResult>& results) {
    std::string text;
    CsvWriter::append(text, {"id", "T_C", "P_bar"});
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        for (const RowResult::IsochorePoint& point : results[i].isochore) {
            CsvWriter::append(text, {table.rows[i].id, NumberFormat::general(point.t, digits),
                                     NumberFormat::general(point.p, digits)});
        }
    }
    return text;
}

}  // namespace brinovex
