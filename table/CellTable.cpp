#include "table/CellTable.h"

#include <algorithm>

#include "table/BatchRunner.h"
#include "table/InclusionReader.h"
#include "table/IsochoreTable.h"
#include "table/ResultTable.h"

namespace brinovex {

CellTable::Tables CellTable::run(const Record& names, const std::vector<Record>& rows,
                                 unsigned threads, bool withIsochores, PressureUnit unit,
                                 Measurement::System system, int monteCarloDraws,
                                 std::uint64_t seed, double roomTemperature, bool phaseVolumes) {
    Tables tables;
    InclusionReader reader;
    reader.setPressureUnit(unit);
    reader.setSystem(system);
    reader.setMonteCarlo(monteCarloDraws, seed);
    reader.setRoomTemperature(roomTemperature, phaseVolumes);
    // A cell has no separator to settle what a comma in it is: "-20,8" from a frame read
    // without decimal="," is a decimal comma, "2,000" is refused, as in a comma-separated file.
    if (!reader.readHeader(names, CellNumber::Comma::undecided, tables.problem)) return tables;
    tables.carried = reader.passThroughColumns();
    tables.idColumn = reader.idColumn().value_or(names.size());
    tables.idNote = reader.idNote();
    const bool trapping = reader.hasTrapping();
    const bool melting = reader.hasMelting();
    const bool ternary = reader.hasTernary();
    const bool monteCarlo = monteCarloDraws > 0;
    const bool vapour = reader.hasVapour();
    tables.header = ResultTable::header(reader.passThroughNames(), trapping, melting, unit, ternary,
                                        monteCarlo, vapour, phaseVolumes);

    // Each row as the record of a file, on the line a text of the table would hold it, with
    // every digit: the caller reads the numbers back as the doubles they were.
    TableFormat format;
    format.setDigits(TableFormat::everyDigit);
    format.pressureUnit = unit;
    std::size_t next = 0;
    tables.results.reserve(rows.size());
    BatchRunner::stream(
        [&](InclusionTable::Row& row) {
            if (next == rows.size()) return false;
            CsvReader::Entry entry{rows[next], next + 2, 0};
            entry.fields.resize(std::max(entry.fields.size(), names.size()));
            reader.read(entry, row);
            ++next;
            return true;
        },
        // The result record's fields, made on the worker.
        [&](const InclusionTable::Row& row, const RowResult& result) {
            return ResultTable::record(row, result, format, trapping, melting, ternary,
                                       monteCarlo, vapour, phaseVolumes);
        },
        [&](const InclusionTable::Row& row, const RowResult& result,
            const BatchRunner::Texts& record) {
            tables.results.push_back(record);
            if (withIsochores) {
                IsochoreTable::appendRecords(tables.isochores, row, result, format, trapping);
            }
            return true;
        },
        std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(rows.size(), 1)),
        withIsochores);
    return tables;
}

}  // namespace brinovex
