#include "batch/IsochoreTable.h"

#include "batch/CsvWriter.h"

namespace brinovex {

void IsochoreTable::appendHeader(std::string& text, const TableFormat& format) {
    CsvWriter::append(text, {"id", "T_C", "P_bar"}, format.separator);
}

void IsochoreTable::appendRows(std::string& text, const InclusionTable::Row& row,
                               const RowResult& result, const TableFormat& format) {
    for (const RowResult::IsochorePoint& point : result.isochore) {
        CsvWriter::append(text, {row.id, format.number(point.t, digits),
                                 format.number(point.p, digits)},
                          format.separator);
    }
}

std::string IsochoreTable::text(const InclusionTable& table,
                                const std::vector<RowResult>& results, const TableFormat& format) {
    std::string text;
    appendHeader(text, format);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        appendRows(text, table.rows[i], results[i], format);
    }
    return text;
}

}  // namespace brinovex
