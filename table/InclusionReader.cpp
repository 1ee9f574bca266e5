#include "table/InclusionReader.h"

#include <algorithm>
#include <optional>

#include "calculator/InclusionResult.h"
#include "calculator/NumberText.h"

namespace brinovex {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A header name reduced to its letters and digits in lower case: "Tm_ice", "TmIce" and
// "tm-ice" are one name.
std::string compact(const std::string& text) {
    std::string key;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) && byte < 0x80) key += static_cast<char>(std::tolower(byte));
    }
    return key;
}

// The name without a unit in parentheses or brackets at its end: "Th (°C)" -> "Th".
std::string withoutUnit(const std::string& text) {
    const std::string name = trimmed(text);
    if (name.empty() || (name.back() != ')' && name.back() != ']')) return name;
    const char open = name.back() == ')' ? '(' : '[';
    const auto start = name.rfind(open);
    return start == std::string::npos ? name : name.substr(0, start);
}

// Every spelling of every column read, reduced by compact(), to the column's name.
const std::map<std::string, std::string>& spellings() {
    static const std::map<std::string, std::string> names = [] {
        std::map<std::string, std::string> map;
        for (const InclusionReader::Column& column : InclusionReader::columns()) {
            map.emplace(compact(column.name), column.name);
            for (const char* alias : column.aliases) map.emplace(compact(alias), column.name);
        }
        return map;
    }();
    return names;
}

// The column a header cell names; empty for a column carried along.
std::string columnNamed(const std::string& header) {
    for (const std::string& candidate : {header, withoutUnit(header)}) {
        const auto found = spellings().find(compact(candidate));
        if (found != spellings().end()) return found->second;
    }
    return "";
}

// Type and mode as written in any case and order: "lv", "L+V", "VLH".
std::optional<Measurement::Type> typeOf(const std::string& text) {
    std::string letters;
    for (const char c : upper(text)) {
        if (c != '+' && c != ' ') letters += c;
    }
    std::sort(letters.begin(), letters.end());
    if (letters == "LV") return Measurement::Type::twoPhase;
    if (letters == "HLV") return Measurement::Type::threePhase;
    return std::nullopt;
}

// One data row read against the header's column positions; the first problem found is kept.
class RowReader {
  public:
    RowReader(const std::map<std::string, std::size_t>& columns, const CsvReader::Record& record,
              bool decimalComma)
        : columns_(columns), record_(record), decimalComma_(decimalComma) {}

    bool has(const std::string& name) const { return columns_.count(name) != 0; }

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

    // The field as a number is written: with a decimal point where the table has commas.
    std::string numberText(const std::string& name) const {
        std::string text = field(name).value_or("");
        if (decimalComma_) std::replace(text.begin(), text.end(), ',', '.');
        return text;
    }

    // A number in any form the calculator's console reads (350, -21.2, 3.5e2, +5).
    double number(const std::string& name) {
        if (!has(name)) return fail("no column " + name + " in the table");
        const std::string text = numberText(name);
        if (text.empty()) return fail("column " + name + " is empty");
        const auto value = NumberText::parse(text);
        if (!value) {
            return fail("column " + name + ": \"" + NumberText::quoted(*field(name)) + "\" " +
                        NumberText::refusal(text));
        }
        return *value;
    }

    // A temperature, °C: a number at or above absolute zero.
    double temperature(const std::string& name) {
        const double value = number(name);
        if (value < InclusionResult::absoluteZero) {
            return fail("column " + name + ": " + NumberText::quoted(*field(name)) +
                        " C lies below absolute zero (-273.15 C)");
        }
        return value;
    }

    // A standard deviation: a missing column or an empty field is zero.
    double deviation(const std::string& name) {
        if (!given(name)) return 0.0;
        const double value = number(name);
        if (value < 0.0) {
            return fail("column " + name + ": \"" + NumberText::quoted(*field(name)) +
                        "\" is negative");
        }
        return value;
    }

    double fail(const std::string& problem) {
        if (error.empty()) error = problem;
        return 0.0;
    }

    void warn(const std::string& warning) {
        if (!warnings.empty()) warnings += "; ";
        warnings += warning;
    }

    std::string error;
    std::string warnings;

  private:
    const std::map<std::string, std::size_t>& columns_;
    const CsvReader::Record& record_;
    bool decimalComma_;
};

Measurement twoPhase(RowReader& reader) {
    Measurement m;
    m.type = Measurement::Type::twoPhase;
    const bool ice = reader.given("tm_ice");
    const bool entered = reader.given("salinity");
    if (ice && entered) reader.fail("give either tm_ice or salinity, not both");
    if (!ice && !entered) reader.fail("give tm_ice or salinity");
    m.fromIceMelting = ice;
    if (ice) m.iceMelting = reader.temperature("tm_ice");
    if (entered) m.salinity = reader.number("salinity");
    m.homogenization = reader.temperature("th");
    if (!reader.has("mode")) {
        reader.warn("mode L assumed: the table has no mode column");
    } else {
        const std::string mode = upper(*reader.field("mode"));
        if (mode.empty()) {
            reader.fail("column mode is empty");
        } else if (mode != "L" && mode != "V") {
            reader.fail("column mode: \"" + NumberText::quoted(*reader.field("mode")) +
                        "\" is neither L nor V");
        }
        m.toVapour = mode == "V";
    }
    m.iceMeltingSd = reader.deviation("tm_ice_sd");
    m.homogenizationSd = reader.deviation("th_sd");
    for (const char* unused : {"tm_halite", "tm_halite_sd"}) {
        if (reader.given(unused)) reader.warn(std::string(unused) + " not used for an LV inclusion");
    }
    return m;
}

Measurement threePhase(RowReader& reader) {
    Measurement m;
    m.type = Measurement::Type::threePhase;
    m.haliteDissolution = reader.temperature("tm_halite");
    m.homogenization = reader.temperature("th");
    m.haliteDissolutionSd = reader.deviation("tm_halite_sd");
    m.homogenizationSd = reader.deviation("th_sd");
    for (const char* unused : {"tm_ice", "salinity", "mode", "tm_ice_sd"}) {
        if (reader.given(unused)) {
            reader.warn(std::string(unused) + " not used for an LVH inclusion");
        }
    }
    return m;
}

// The independent trapping estimates, on a row of either type; an empty field gives none.
void trapping(RowReader& reader, Measurement& m) {
    if (reader.given("trap_t")) m.trappingTemperature = reader.number("trap_t");
    if (reader.given("trap_p")) m.trappingPressure = reader.number("trap_p");
    m.trappingTemperatureSd = reader.deviation("trap_t_sd");
    m.trappingPressureSd = reader.deviation("trap_p_sd");
    for (const std::string estimate : {"trap_t", "trap_p"}) {
        if (reader.given(estimate + "_sd") && !reader.given(estimate)) {
            reader.warn(estimate + "_sd not used without " + estimate);
        }
    }
}

bool allEmpty(const CsvReader::Record& record) {
    return std::all_of(record.begin(), record.end(),
                       [](const std::string& field) { return trimmed(field).empty(); });
}

}  // namespace

const std::vector<InclusionReader::Column>& InclusionReader::columns() {
    static const std::vector<Column> list = {
        {"id", {"inclusion", "inclusion_id", "FI", "FI_id"}, "the inclusion's name (required)"},
        {"type",
         {"inclusion_type", "FI_type", "phases"},
         "LV two-phase vapour + liquid, LVH three-phase vapour + liquid + halite (any case and "
         "order, L+V+H too); without this column: LVH where tm_halite is given, else LV"},
        {"tm_ice",
         {"TmIce", "Tm_ice", "Tm(ice)", "Tmi", "Tm_i", "ice_melting"},
         "LV: final ice-melting temperature, °C (the sign does not matter)"},
        {"salinity",
         {"wt_NaCl", "NaCl_wt", "wt%_NaCl_eq"},
         "LV: salinity known from elsewhere, wt.% NaCl (give tm_ice or salinity, not both)"},
        {"th",
         {"Th", "Th_C", "Th(LV)", "Th_LV", "Th_tot", "T_h", "homogenization"},
         "LV: homogenization temperature, °C; LVH: temperature at which the bubble vanishes"},
        {"mode",
         {"Th_mode", "homogenization_mode", "homogenizes_to"},
         "LV: L homogenizes to the liquid, V to the vapour; without this column: L, with a "
         "warning"},
        {"tm_halite",
         {"TmHalite", "Tm_halite", "Tm(halite)", "TmNaCl", "Tm_NaCl", "Tm(NaCl)", "Ts",
          "Ts_NaCl", "Ts(NaCl)", "halite_dissolution"},
         "LVH: temperature at which the halite dissolves, °C"},
        {"tm_ice_sd",
         {"TmIce_sd", "Tm(ice)_sd", "Tmi_sd"},
         "one standard deviation of tm_ice, °C (optional)"},
        {"tm_halite_sd",
         {"TmHalite_sd", "TmNaCl_sd", "Tm(halite)_sd", "Ts_sd"},
         "one standard deviation of tm_halite, °C (optional)"},
        {"th_sd", {"Th_C_sd"}, "one standard deviation of th, °C (optional)"},
        {"trap_t",
         {"T_trap", "trapping_T", "trapping_temperature", "T_trapping"},
         "an independent trapping temperature, °C (a mineral thermometer; optional): the "
         "trapping pressure is read off the isochore there"},
        {"trap_t_sd",
         {"T_trap_sd", "trapping_T_sd", "trapping_temperature_sd"},
         "one standard deviation of trap_t, °C (optional)"},
        {"trap_p",
         {"P_trap", "trapping_P", "trapping_pressure", "P_trapping"},
         "an independent trapping pressure, bar (a barometer, a depth; optional): the trapping "
         "temperature is read off the isochore there"},
        {"trap_p_sd",
         {"P_trap_sd", "trapping_P_sd", "trapping_pressure_sd"},
         "one standard deviation of trap_p, bar (optional)"},
    };
    return list;
}

InclusionReader::InclusionReader(std::istream& in) {
    csv_.emplace(in);
}

bool InclusionReader::readHeader(std::string& problem) {
    CsvReader::Entry header;
    if (!csv_ || !csv_->next(header)) {
        problem = csv_ && csv_->failed() ? "cannot be read" : "holds no header row";
        return false;
    }
    return readHeader(std::move(header.fields), csv_->separator() != ',', problem);
}

bool InclusionReader::readHeader(CsvReader::Record names, bool decimalComma,
                                 std::string& problem) {
    decimalComma_ = decimalComma;
    // Empty columns at the end, as a spreadsheet exports the cells right of the table, hold
    // nothing to carry.
    while (!names.empty() && trimmed(names.back()).empty()) names.pop_back();
    if (names.size() > maxColumns) {
        problem = "has " + std::to_string(names.size()) + " columns, more than the " +
                  std::to_string(maxColumns) + " a table of inclusions is read with";
        return false;
    }
    headerSize_ = names.size();
    // A results table read back: its th_c (total homogenization, the halite's temperature
    // where the bubble vanished first) stands beside the measured th, and is carried.
    const bool resultsTable =
        std::count(names.begin(), names.end(), std::string("th_c")) == 1 &&
        std::count_if(names.begin(), names.end(),
                      [](const std::string& text) { return columnNamed(text) == "th"; }) == 2;
    std::map<std::string, std::string> written;  // column -> as the header writes it
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& text = names[i];
        headerNames_.push_back(text);
        const std::string name = resultsTable && text == "th_c" ? "" : columnNamed(text);
        if (name.empty()) {
            passThroughNames_.push_back(text);
            passThroughColumns_.push_back(i);
        } else if (!columns_.emplace(name, i).second) {
            problem = "names the column " + name + " twice";
            if (written[name] != text) problem += ": " + written[name] + " and " + text;
            return false;
        }
        written[name] = text;
    }
    if (columns_.count("id") == 0) {
        problem = "has no column id";
        return false;
    }
    return true;
}

bool InclusionReader::groupBy(const std::string& name, std::string& problem) {
    for (std::size_t i = 0; i < headerNames_.size(); ++i) {
        const std::string& header = headerNames_[i];
        if (compact(header) == compact(name) || compact(withoutUnit(header)) == compact(name)) {
            groupColumn_ = i;
            return true;
        }
    }
    problem = "has no column " + name + " to group the rows by";
    return false;
}

bool InclusionReader::next(InclusionTable::Row& row) {
    CsvReader::Entry entry;
    do {
        if (!csv_ || !csv_->next(entry)) return false;
    } while (allEmpty(entry.fields));
    read(entry, row);
    return true;
}

void InclusionReader::read(const CsvReader::Entry& entry, InclusionTable::Row& row) {
    // Fields right of the header that hold nothing, the empty columns a spreadsheet exports.
    std::size_t size = entry.fields.size();
    while (size > headerSize_ && trimmed(entry.fields[size - 1]).empty()) --size;
    const CsvReader::Record& record = entry.fields;

    row = {};
    row.line = entry.line;
    const std::size_t idColumn = columns_.at("id");
    if (idColumn < record.size()) row.id = trimmed(record[idColumn]);
    for (const std::size_t column : passThroughColumns_) {
        row.passThrough.push_back(column < record.size() ? record[column] : "");
    }
    if (groupColumn_ && *groupColumn_ < record.size()) {
        row.group = trimmed(record[*groupColumn_]);
    }
    if (!row.id.empty()) {
        if (const auto first = seenIds_.firstLine(row.id, row.line)) {
            row.warnings = "id also on line " + std::to_string(*first);
        }
    }
    if (entry.unclosedQuoteLine != 0) {
        row.error = "a quote opened on line " + std::to_string(entry.unclosedQuoteLine) +
                    " is never closed, and every line after it was read into this row";
        row.inputs.assign(InclusionTable::inputCount + InclusionTable::trappingCount, "");
        return;
    }
    if (size != headerSize_ || allEmpty(record)) {
        row.error = allEmpty(record) ? "the row is empty"
                                     : "the row has " + std::to_string(size) +
                                           " fields, the header " + std::to_string(headerSize_);
        row.inputs.assign(InclusionTable::inputCount + InclusionTable::trappingCount, "");
        return;
    }

    RowReader reader(columns_, record, decimalComma_);
    std::optional<Measurement::Type> type;
    if (reader.has("type")) {
        const std::string text = *reader.field("type");
        type = typeOf(text);
        if (text.empty()) {
            reader.fail("column type is empty");
        } else if (!type) {
            reader.fail("column type: \"" + NumberText::quoted(text) + "\" is neither LV nor LVH");
        }
    } else {
        type = reader.given("tm_halite") ? Measurement::Type::threePhase
                                         : Measurement::Type::twoPhase;
    }
    if (type == Measurement::Type::twoPhase) row.measurement = twoPhase(reader);
    if (type == Measurement::Type::threePhase) row.measurement = threePhase(reader);
    if (type) trapping(reader, row.measurement);

    for (const char* name : InclusionTable::inputColumns) {
        const std::string column = name;
        if (column == "type") {
            row.inputs.push_back(!type ? *reader.field("type")
                                 : *type == Measurement::Type::twoPhase ? "LV"
                                                                        : "LVH");
        } else if (column == "mode") {
            std::string mode = upper(reader.field("mode").value_or(""));
            if (!reader.has("mode") && type == Measurement::Type::twoPhase) mode = "L";
            row.inputs.push_back(mode);
        } else {
            row.inputs.push_back(reader.numberText(column));
        }
    }
    for (const char* name : InclusionTable::trappingColumns) {
        row.inputs.push_back(reader.numberText(name));
    }
    if (!reader.warnings.empty()) {
        row.warnings += (row.warnings.empty() ? "" : "; ") + reader.warnings;
    }
    row.error = reader.error;
}

}  // namespace brinovex
