#include "batch/InclusionTable.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "batch/CsvReader.h"
#include "calculator/NumberText.h"

namespace brinovex {

namespace {

const std::vector<std::string> readColumns = {"id",           "type", "tm_ice",    "salinity",
                                              "th",           "mode", "tm_halite", "tm_ice_sd",
                                              "tm_halite_sd", "th_sd"};

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// One data row read against the header's column positions; the first problem found is kept.
class RowReader {
  public:
    RowReader(const std::map<std::string, std::size_t>& columns, const CsvReader::Record& record)
        : columns_(columns), record_(record) {}

    // The field of a column, trimmed; nothing when the table has no such column.
    std::optional<std::string> field(const std::string& name) const {
        const auto column = columns_.find(name);
        if (column == columns_.end()) return std::nullopt;
        return trimmed(record_[column->second]);
    }

    bool given(const std::string& name) const {
        const auto text = field(name);
        return text && !text->empty();
    }

    // A number in any form the calculator's console reads (350, -21.2, 3.5e2, +5).
    double number(const std::string& name) {
        const auto text = field(name);
        if (!text) return fail("no column " + name + " in the table");
        if (text->empty()) return fail("column " + name + " is empty");
        const auto value = NumberText::parse(*text);
        if (!value) {
            return fail("column " + name + ": \"" + NumberText::quoted(*text) +
                        "\" is not a number");
        }
        return *value;
    }

    // A standard deviation: a missing column or an empty field is zero.
    double deviation(const std::string& name) {
        if (!given(name)) return 0.0;
        const double value = number(name);
        if (value < 0.0) return fail("column " + name + ": \"" + *field(name) + "\" is negative");
        return value;
    }

    double fail(const std::string& problem) {
        if (error.empty()) error = problem;
        return 0.0;
    }

    std::string error;

  private:
    const std::map<std::string, std::size_t>& columns_;
    const CsvReader::Record& record_;
};

Measurement twoPhase(RowReader& reader) {
    Measurement m;
    m.type = Measurement::Type::twoPhase;
    const bool ice = reader.given("tm_ice");
    const bool entered = reader.given("salinity");
    if (ice && entered) reader.fail("give either tm_ice or salinity, not both");
    if (!ice && !entered) reader.fail("give tm_ice or salinity");
    m.fromIceMelting = ice;
    if (ice) m.iceMelting = reader.number("tm_ice");
    if (entered) m.salinity = reader.number("salinity");
    m.homogenization = reader.number("th");
    const std::string mode = upper(reader.field("mode").value_or(""));
    if (!reader.field("mode")) {
        reader.fail("no column mode in the table");
    } else if (mode.empty()) {
        reader.fail("column mode is empty");
    } else if (mode != "L" && mode != "V") {
        reader.fail("column mode: \"" + *reader.field("mode") + "\" is neither L nor V");
    }
    m.toVapour = mode == "V";
    m.iceMeltingSd = reader.deviation("tm_ice_sd");
    m.homogenizationSd = reader.deviation("th_sd");
    return m;
}

Measurement threePhase(RowReader& reader) {
    Measurement m;
    m.type = Measurement::Type::threePhase;
    m.haliteDissolution = reader.number("tm_halite");
    m.homogenization = reader.number("th");
    m.haliteDissolutionSd = reader.deviation("tm_halite_sd");
    m.homogenizationSd = reader.deviation("th_sd");
    return m;
}

}  // namespace

bool InclusionTable::read(std::istream& in, InclusionTable& table, std::string& problem) {
    table = {};
    std::vector<CsvReader::Record> records;
    if (!CsvReader::read(in, records)) {
        problem = "cannot be read";
        return false;
    }
    if (records.empty()) {
        problem = "holds no header row";
        return false;
    }
    const CsvReader::Record& header = records.front();
    std::map<std::string, std::size_t> columns;
    std::vector<std::size_t> passThroughColumns;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string& name = header[i];
        if (std::find(readColumns.begin(), readColumns.end(), name) == readColumns.end()) {
            table.passThroughNames.push_back(name);
            passThroughColumns.push_back(i);
        } else if (!columns.emplace(name, i).second) {
            problem = "names the column " + name + " twice";
            return false;
        }
    }
    for (const char* required : {"id", "type"}) {
        if (columns.count(required) == 0) {
            problem = std::string("has no column ") + required;
            return false;
        }
    }

    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvReader::Record& record = records[r];
        Row row;
        const std::size_t idColumn = columns.at("id");
        if (idColumn < record.size()) row.id = record[idColumn];
        for (const std::size_t column : passThroughColumns) {
            row.passThrough.push_back(column < record.size() ? record[column] : "");
        }
        if (record.size() != header.size()) {
            row.error = "the row has " + std::to_string(record.size()) + " fields, the header " +
                        std::to_string(header.size());
            table.rows.push_back(std::move(row));
            continue;
        }

        RowReader reader(columns, record);
        const std::string type = upper(*reader.field("type"));
        if (type == "LV") {
            row.measurement = twoPhase(reader);
        } else if (type == "LVH") {
            row.measurement = threePhase(reader);
        } else if (type.empty()) {
            reader.fail("column type is empty");
        } else {
            reader.fail("column type: \"" + *reader.field("type") + "\" is neither LV nor LVH");
        }
        row.error = reader.error;
        table.rows.push_back(std::move(row));
    }
    return true;
}

}  // namespace brinovex
