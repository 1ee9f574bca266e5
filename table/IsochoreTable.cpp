#include "table/IsochoreTable.h"

#include <algorithm>
#include <limits>

#include "table/CsvWriter.h"

namespace brinovex {

void IsochoreTable::appendHeader(std::string& text, const TableFormat& format, bool trapping,
                                 bool host) {
    std::vector<std::string> names{"id", "T_C", std::string("P_") + format.pressureUnit.symbol()};
    if (trapping) names.push_back("point");
    if (host) {
        names.push_back(std::string("P_uncorrected_") + format.pressureUnit.symbol());
        names.push_back(std::string("correction_") + format.pressureUnit.symbol());
    }
    CsvWriter::append(text, names, format.separator);
}

namespace {

// Every record of an inclusion's isochore in order: its rows, the first marked as the
// homogenization point, and with `trapping` the trapping points, each inserted where its
// temperature falls among the rows.
template <class Record>
void forEachRecord(const RowResult& result, bool trapping, Record record) {
    using Point = RowResult::IsochorePoint;
    std::vector<RowResult::TrappingPoint> traps;
    if (trapping && !result.isochore.empty()) traps = result.trappingPoints;
    std::sort(traps.begin(), traps.end(), [](const auto& a, const auto& b) { return a.t < b.t; });
    std::size_t next = 0;  // the next trapping point to insert
    const auto trapsBelow = [&](double t) {
        for (; next < traps.size() && traps[next].t < t; ++next) {
            record(Point{traps[next].t, traps[next].p, traps[next].correction},
                   std::string("trapping at ") + traps[next].given);
        }
    };
    static const std::string homogenization = "homogenization";
    static const std::string none;
    for (std::size_t i = 0; i < result.isochore.size(); ++i) {
        const RowResult::IsochorePoint& point = result.isochore[i];
        trapsBelow(point.t);
        record(point, i == 0 ? homogenization : none);
    }
    trapsBelow(std::numeric_limits<double>::infinity());
}

}  // namespace

// Written field by field into the text: a table of isochores is hundreds of thousands of lines.
void IsochoreTable::appendRows(std::string& text, const InclusionTable::Row& row,
                               const RowResult& result, const TableFormat& format, bool trapping,
                               bool host) {
    std::string id;
    CsvWriter::appendField(id, row.id, format.separator);
    using Point = RowResult::IsochorePoint;
    forEachRecord(result, trapping, [&](const Point& at, const std::string& point) {
        text += id;
        text += format.separator;
        format.appendPlace(text, at.t);
        text += format.separator;
        format.appendPressure(text, at.p);
        if (trapping) {
            text += format.separator;
            CsvWriter::appendField(text, point, format.separator);
        }
        if (host) {
            text += format.separator;
            format.appendPressure(text, at.p - at.correction);
            text += format.separator;
            format.appendPressure(text, at.correction);
        }
        text += '\n';
    });
}

void IsochoreTable::appendRecords(std::vector<std::vector<std::string>>& records,
                                  const InclusionTable::Row& row, const RowResult& result,
                                  const TableFormat& format, bool trapping, bool host) {
    using Point = RowResult::IsochorePoint;
    forEachRecord(result, trapping, [&](const Point& at, const std::string& point) {
        std::vector<std::string> fields{row.id, format.place(at.t), format.pressure(at.p)};
        if (trapping) fields.push_back(point);
        if (host) {
            fields.push_back(format.pressure(at.p - at.correction));
            fields.push_back(format.pressure(at.correction));
        }
        records.push_back(std::move(fields));
    });
}

std::string IsochoreTable::text(const InclusionTable& table, const std::vector<RowResult>& results,
                                const TableFormat& format) {
    std::string text;
    appendHeader(text, format, table.withTrapping, table.withHost);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        appendRows(text, table.rows[i], results[i], format, table.withTrapping, table.withHost);
    }
    return text;
}

}  // namespace brinovex
