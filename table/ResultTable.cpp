#include "table/ResultTable.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "calculator/NumberText.h"
#include "table/CsvWriter.h"
#include "table/Outputs.h"

namespace brinovex {

namespace {

// The names of the results' columns of a table, in order; a pressure's name ends in its
// unit.
std::vector<std::string> columnsOf(bool trapping, bool ternary, bool monteCarlo,
                                   PressureUnit unit, bool phaseVolumes) {
    std::vector<std::string> names;
    for (const Outputs::Output& output : Outputs::all()) {
        if (Outputs::inTable(output, trapping, ternary, monteCarlo, phaseVolumes)) {
            names.push_back(Outputs::name(output, unit));
        }
    }
    return names;
}
const std::vector<std::string> closingColumns = {Outputs::warnings, Outputs::status};

std::string joined(const std::string& first, const std::string& second) {
    if (first.empty()) return second;
    if (second.empty()) return first;
    return first + "; " + second;
}

}  // namespace

std::vector<std::string> ResultTable::header(const std::vector<std::string>& passThroughNames,
                                             bool trapping, bool melting, PressureUnit unit,
                                             bool ternary, bool monteCarlo, bool vapour,
                                             bool phaseVolumes) {
    std::vector<std::string> own{"id"};
    own.insert(own.end(), std::begin(InclusionTable::inputColumns),
               std::end(InclusionTable::inputColumns));
    if (melting) {
        own.insert(own.end(), std::begin(InclusionTable::meltingColumns),
                   std::end(InclusionTable::meltingColumns));
    }
    if (ternary) {
        own.insert(own.end(), std::begin(InclusionTable::ternaryColumns),
                   std::end(InclusionTable::ternaryColumns));
    }
    if (trapping) {
        own.insert(own.end(), std::begin(InclusionTable::trappingColumns),
                   std::end(InclusionTable::trappingColumns));
    }
    if (vapour) {
        // Beside the computed vapour_vol_pct the estimate is the input's.
        for (const char* name : InclusionTable::vapourColumns) {
            own.push_back((phaseVolumes ? "input_" : "") + std::string(name));
        }
    }
    const std::vector<std::string> results =
        columnsOf(trapping, ternary, monteCarlo, unit, phaseVolumes);
    own.insert(own.end(), results.begin(), results.end());
    own.insert(own.end(), closingColumns.begin(), closingColumns.end());
    // A carried column named like one of the table's own is input_NAME; a name that stands
    // twice is numbered, NAME_2, NAME_3, ..., each number tried once per name.
    const std::unordered_set<std::string> ownNames(own.begin(), own.end());
    std::unordered_set<std::string> taken = ownNames;
    std::unordered_map<std::string, std::size_t> lastNumber;
    std::vector<std::string> names{"id"};
    names.reserve(passThroughNames.size() + own.size());
    for (const std::string& given : passThroughNames) {
        const std::string name = ownNames.count(given) != 0 ? "input_" + given : given;
        std::string unique = name;
        if (taken.count(unique) != 0) {
            std::size_t& number = lastNumber.try_emplace(name, 1).first->second;
            do {
                unique = name + "_" + std::to_string(++number);
            } while (taken.count(unique) != 0);
        }
        taken.insert(unique);
        names.push_back(std::move(unique));
    }
    names.insert(names.end(), own.begin() + 1, own.end());
    return names;
}

std::vector<std::string> ResultTable::record(const InclusionTable::Row& row,
                                             const RowResult& result, const TableFormat& format,
                                             bool trapping, bool melting, bool ternary,
                                             bool monteCarlo, bool vapour, bool phaseVolumes) {
    std::vector<std::string> fields{row.id};
    fields.insert(fields.end(), row.passThrough.begin(), row.passThrough.end());
    const auto addInputs = [&](std::size_t first, std::size_t count) {
        for (std::size_t i = first; i < first + count; ++i) {
            const std::string text = i < row.inputs.size() ? row.inputs[i] : "";
            fields.push_back(NumberText::parse(text) ? format.decimalSign(text) : text);
        }
    };
    constexpr std::size_t trappingFirst = InclusionTable::inputCount;
    constexpr std::size_t meltingFirst = trappingFirst + InclusionTable::trappingCount;
    constexpr std::size_t ternaryFirst = meltingFirst + InclusionTable::meltingCount;
    addInputs(0, InclusionTable::inputCount);
    if (melting) addInputs(meltingFirst, InclusionTable::meltingCount);
    if (ternary) addInputs(ternaryFirst, InclusionTable::ternaryCount);
    if (trapping) addInputs(trappingFirst, InclusionTable::trappingCount);
    if (vapour) {
        addInputs(ternaryFirst + InclusionTable::ternaryCount, InclusionTable::vapourCount);
    }
    for (const Outputs::Output& output : Outputs::all()) {
        if (Outputs::inTable(output, trapping, ternary, monteCarlo, phaseVolumes)) {
            fields.push_back(Outputs::field(output, result, format));
        }
    }
    fields.push_back(joined(row.warnings, result.warnings));
    if (!row.error.empty()) {
        fields.push_back("error: " + row.error);
    } else if (!result.outcome.ok) {
        fields.push_back("refused: " + result.outcome.refusal);
    } else {
        fields.push_back("ok");
    }
    return fields;
}

std::string ResultTable::text(const InclusionTable& table, const std::vector<RowResult>& results,
                              const TableFormat& format) {
    std::string text;
    CsvWriter::append(text,
                      header(table.passThroughNames, table.withTrapping, table.withMelting,
                             format.pressureUnit, table.withTernary, false, table.withVapour),
                      format.separator);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        CsvWriter::append(
            text,
            record(table.rows[i], results[i], format, table.withTrapping, table.withMelting,
                   table.withTernary, false, table.withVapour),
            format.separator);
    }
    return text;
}

}  // namespace brinovex
