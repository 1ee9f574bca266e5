#include "table/InclusionReader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "calculator/InclusionResult.h"
#include "calculator/NumberText.h"
#include "table/CellRange.h"
#include "table/HeadingUnit.h"

namespace brinovex {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A heading or cell as a message shows it: as written, unless it holds what a terminal would
// not show as itself (NumberText::quoted), and whole.
std::string shown(const std::string& text) {
    return NumberText::quoted(text, std::string::npos);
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

// Where a unit in parentheses or brackets ends a name ("Th (°C)"), the position of its
// opening bracket; npos where the name ends otherwise.
std::size_t unitStart(const std::string& name) {
    if (name.empty() || (name.back() != ')' && name.back() != ']')) return std::string::npos;
    return name.rfind(name.back() == ')' ? '(' : '[');
}

// The name without a unit in parentheses or brackets at its end: "Th (°C)" -> "Th".
std::string withoutUnit(const std::string& text) {
    const std::string name = trimmed(text);
    const auto start = unitStart(name);
    return start == std::string::npos ? name : name.substr(0, start);
}

// The unit in parentheses or brackets at the end of a name: "Th (°C)" -> "°C".
std::string unitOf(const std::string& text) {
    const std::string name = trimmed(text);
    const auto start = unitStart(name);
    return start == std::string::npos ? "" : trimmed(name.substr(start + 1, name.size() - start - 2));
}

// Every spelling of every column read, reduced by compact(), to the column's name.
const std::map<std::string, std::string>& spellings() {
    static const std::map<std::string, std::string> names = [] {
        std::map<std::string, std::string> map;
        for (const InclusionReader::Column& column : InclusionReader::columns()) {
            // The id's headings are told apart by how specifically they name the inclusion
            // (idRank), and "#" has no letters to compact.
            if (std::string(column.name) == "id") continue;
            map.emplace(compact(column.name), column.name);
            for (const char* alias : column.aliases) map.emplace(compact(alias), column.name);
        }
        return map;
    }();
    return names;
}

// The column a header cell names; empty for a column carried along. `unit` is the unit the
// cell states after the name, where the name is read without it.
std::string columnNamed(const std::string& header, std::string* unit = nullptr) {
    const auto whole = spellings().find(compact(header));
    if (whole != spellings().end()) return whole->second;
    const auto named = spellings().find(compact(withoutUnit(header)));
    if (named == spellings().end()) return "";
    if (unit) *unit = unitOf(header);
    return named->second;
}

// How specifically a heading names the inclusion on its row, where it is one that papers and
// spreadsheets write for the id: 0 the id itself, 1 the inclusion's name or number (`FI`,
// `Inclusion`, `Incl. no.`, `FI #`), 2 a bare running number (`No.`, `#`, `N°`), 3 the
// sample's (`Sample`, which several inclusions share); nothing for any other heading. The
// heading is read in any letter case, with blanks, points, underscores and hyphens ignored
// and a unit after it dropped; `#` and `°` are kept, as they are the heading's meaning.
std::optional<int> idRank(const std::string& header) {
    std::string key;
    for (const char c : withoutUnit(header)) {
        if (c == ' ' || c == '\t' || c == '.' || c == '_' || c == '-') continue;
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::vector<std::vector<std::string>> ranks = {
        {"id", "inclusionid", "fiid", "inclid"},
        {"inclusion", "fi", "incl", "inclusionno", "inclusionnr", "inclusionnumber", "inclusion#",
         "inclno", "inclnr", "incl#", "fino", "finr", "finumber", "fi#", "fluidinclusion"},
        {"no", "nr", "#", "number", "n\u00b0", "n\u00ba"},
        {"sample", "sampleno", "samplenr", "sample#", "sampleid", "samplename"},
    };
    for (std::size_t rank = 0; rank < ranks.size(); ++rank) {
        if (std::find(ranks[rank].begin(), ranks[rank].end(), key) != ranks[rank].end()) {
            return static_cast<int>(rank);
        }
    }
    return std::nullopt;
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

// How a spreadsheet marks a measurement that was not made: "n.d.", "nd", "-" (or a dash or
// minus sign as a paper typesets it), "n/a", "?".
bool notDetermined(const std::string& text) {
    static const char* const marks[] = {"n.d.",   "n.d", "nd",   "-",  "\u2013", "\u2014",
                                        "\u2212", "n/a", "n.a.", "na", "?"};
    std::string lower;
    for (const char c : text) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return std::any_of(std::begin(marks), std::end(marks),
                       [&lower](const char* mark) { return lower == mark; });
}

// One data row read against the header's column positions; the first problem found is kept.
// A field of a column read that says "not determined" is read as an empty one, and the row's
// warnings say so.
class RowReader {
  public:
    RowReader(const std::map<std::string, std::size_t>& columns, const CsvReader::Record& record,
              CellNumber::Comma comma, const std::map<std::string, HeadingUnit>& units,
              PressureUnit pressureUnit)
        : columns_(columns), record_(record), comma_(comma), units_(units),
          pressureUnit_(pressureUnit) {
        for (const auto& [name, position] : columns_) {
            if (name == "id" || !notDetermined(trimmed(record_[position]))) continue;
            record_[position].clear();
            notDetermined_.push_back(name);
        }
    }

    // The warning for the cells marked as not determined among the columns an inclusion of
    // this type reads: a spreadsheet marks every reading not made, also those the type has
    // none of (a halite dissolution in a two-phase inclusion).
    void warnNotDetermined(Measurement::Type type) {
        static const std::vector<std::string> twoPhaseOnly = {
            "tm_ice", "tm_ice_sd", "salinity", "mode", "tm_hydrohalite", "tm_hydrohalite_sd"};
        static const std::vector<std::string> threePhaseOnly = {"tm_halite", "tm_halite_sd"};
        // Of the ways to a two-phase salinity one is enough: the others are not missed.
        static const std::vector<std::string> salinitySources = {
            "tm_ice", "tm_ice_sd", "tm_hydrohalite", "tm_hydrohalite_sd", "salinity"};
        const auto& otherType = type == Measurement::Type::twoPhase ? threePhaseOnly : twoPhaseOnly;
        const bool salinityGiven = given("tm_ice") || given("tm_hydrohalite") || given("salinity");
        const auto among = [](const std::vector<std::string>& names, const std::string& name) {
            return std::find(names.begin(), names.end(), name) != names.end();
        };
        // The deviation of the melting the salinity comes from is missed like th_sd.
        const auto deviationOfUsed = [this](const std::string& name) {
            return (name == "tm_ice_sd" && given("tm_ice")) ||
                   (name == "tm_hydrohalite_sd" && given("tm_hydrohalite"));
        };
        std::string marked;
        for (const std::string& name : notDetermined_) {
            if (among(otherType, name)) continue;
            if (salinityGiven && among(salinitySources, name) && !deviationOfUsed(name)) continue;
            marked += (marked.empty() ? "" : ", ") + name;
        }
        if (!marked.empty()) warn("not measured (n.d.): " + marked);
    }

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

    // The field as a number is written in the unit it is computed in: with a decimal point
    // and without separators (CellNumber), converted from the unit its heading states. A
    // standard deviation may be written as papers print it, after a ± sign.
    std::string numberText(const std::string& name) const {
        std::string field = this->field(name).value_or("");
        if (deviationColumn(name) && field.rfind(plusMinus, 0) == 0) {
            field = trimmed(field.substr(std::string(plusMinus).size()));
        }
        // A range is repeated as a range, each end written as a number is.
        if (const auto ends = rangeOf(name)) {
            return numberTextOf(name, ends->low) + ".." + numberTextOf(name, ends->high);
        }
        return numberTextOf(name, field);
    }

    // Where the cell of a measurement gives a range low..high (CellRange) with distinct ends:
    // the ends, in the unit the row is computed in. A range whose ends are equal is that value;
    // one that cannot be read, or runs from high to low, is refused by number().
    std::optional<std::pair<double, double>> range(const std::string& name) const {
        if (!rangeOf(name)) return std::nullopt;
        const Reading reading = read(name);
        if (!reading.value || !reading.range) return std::nullopt;
        return reading.range;
    }

    // A number in any form the calculator's console reads (350, -21.2, 3.5e2, +5).
    double number(const std::string& name) {
        if (!has(name)) return fail("no column " + name + " in the table");
        if (!given(name)) return fail("column " + name + " is empty");
        const Reading reading = read(name);
        if (!reading.value) return fail("column " + name + ": " + reading.problem);
        return *reading.value;
    }

    // An optional input: nothing where the field is empty, and nothing where it holds no
    // number (a range "203–299", "ca. 350"), which the warnings say, naming the column,
    // quoting the cell and saying why; the row is computed without that input.
    std::optional<double> optionalNumber(const std::string& name) {
        if (!given(name)) return std::nullopt;
        const Reading reading = read(name);
        if (!reading.value) warn(name + " not used: " + reading.problem);
        return reading.value;
    }

    // A temperature, °C: a number at or above absolute zero.
    double temperature(const std::string& name) {
        const double value = number(name);
        const auto ends = range(name);
        if ((ends ? ends->first : value) < InclusionResult::absoluteZero) {
            return fail("column " + name + ": " + NumberText::quoted(numberText(name)) +
                        " C lies below absolute zero (-273.15 C)");
        }
        return value;
    }

    // A standard deviation: a missing column or an empty field is zero. One that cannot be
    // read is zero too, and then no deviation of the row is propagated (deviationLost): the
    // others alone would give a spread smaller than the one measured.
    double deviation(const std::string& name) {
        if (!given(name)) return 0.0;
        const Reading reading = read(name);
        if (!reading.value) {
            warn(name + " not used: " + reading.problem +
                 ", so no standard deviation is propagated");
            deviationLost = true;
            return 0.0;
        }
        if (*reading.value < 0.0) {
            return fail("column " + name + ": \"" + NumberText::quoted(*field(name)) +
                        "\" is negative");
        }
        return *reading.value;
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
    bool deviationLost = false;  // a standard deviation given could not be read

  private:
    static constexpr const char* plusMinus = "\u00b1";

    static bool deviationColumn(const std::string& name) {
        return name.size() > 3 && name.compare(name.size() - 3, 3, "_sd") == 0;
    }

    // The measurements that may be given as a range: those that carry a deviation.
    static bool rangeColumn(const std::string& name) {
        static const char* const columns[] = {"tm_ice",    "tm_hydrohalite", "tm_halite", "th",
                                              "trap_t",    "trap_p",         "salinity"};
        return std::any_of(std::begin(columns), std::end(columns),
                           [&name](const char* column) { return name == column; });
    }

    std::optional<CellRange::Ends> rangeOf(const std::string& name) const {
        if (!rangeColumn(name)) return std::nullopt;
        return CellRange::split(field(name).value_or(""));
    }

    // One number's text as the row computes with it: a decimal point, no separators, in the
    // unit of the computation.
    std::string numberTextOf(const std::string& name, const std::string& cell) const {
        const std::string text = CellNumber::read(cell, comma_).text;
        const auto unit = units_.find(name);
        return unit == units_.end() ? text : unit->second.converted(text, pressureUnit_);
    }

    // A field read as a number: its value, or why it is none (the field quoted, then "is not
    // a number", or the two readings of an ambiguous comma).
    struct Reading {
        std::optional<double> value;
        std::string problem;
        std::optional<std::pair<double, double>> range;  // low < high, where a range gave value
    };
    Reading read(const std::string& name) const {
        const std::string quoted = "\"" + NumberText::quoted(*field(name)) + "\" ";
        if (const auto ends = rangeOf(name)) {
            // Both ends numbers, the low one first; the value is the range's middle.
            std::optional<double> low, high;
            for (auto [end, value] : {std::pair{&ends->low, &low}, std::pair{&ends->high, &high}}) {
                if (!CellNumber::read(*end, comma_).refusal.empty()) break;
                *value = NumberText::parse(numberTextOf(name, *end));
                if (!*value) break;
            }
            if (!low || !high) {
                return {std::nullopt, quoted + "is not a range of two numbers, low..high", {}};
            }
            if (*low > *high) {
                return {std::nullopt,
                        quoted + "is a range whose low end " + NumberText::quoted(ends->low) +
                            " lies above its high end " + NumberText::quoted(ends->high) +
                            ": write it low..high",
                        {}};
            }
            if (*low == *high) return {low, "", {}};
            return {(*low + *high) / 2, "", std::pair{*low, *high}};
        }
        const std::string ambiguous = CellNumber::read(*field(name), comma_).refusal;
        if (!ambiguous.empty()) return {std::nullopt, quoted + ambiguous, {}};
        const std::string text = numberText(name);
        const auto value = NumberText::parse(text);
        if (!value) return {std::nullopt, quoted + NumberText::refusal(text), {}};
        return {value, "", {}};
    }

    const std::map<std::string, std::size_t>& columns_;
    CsvReader::Record record_;
    CellNumber::Comma comma_;
    const std::map<std::string, HeadingUnit>& units_;
    PressureUnit pressureUnit_;
    std::vector<std::string> notDetermined_;  // columns whose cell says "not determined"
};

// A measurement whose cell gives a range: uniform over it, its standard deviation that of the
// range (Measurement::setRange), which the first-order propagation and a Monte Carlo run both
// read. A range beside a deviation of its own would state the spread twice, and is refused:
// the row, or for a trapping estimate (`optional`) that input. A trapping pressure's ends are
// in the table's `unit`, computed with in bar.
void rangeInto(RowReader& reader, Measurement& m, const std::string& name,
               double Measurement::*value, double Measurement::*sd,
               Measurement::Distribution Measurement::*distribution,
               const PressureUnit* unit = nullptr, bool optional = false) {
    const auto ends = reader.range(name);
    if (!ends) return;
    if (reader.given(name + "_sd")) {
        const std::string why = "\"" + NumberText::quoted(*reader.field(name)) +
                                "\" is a range, read as uniform over it, and " + name +
                                "_sd gives a standard deviation too: give one or the other";
        if (!optional) {
            reader.fail("column " + name + ": " + why);
            return;
        }
        reader.warn(name + " not used: " + why);
        m.*value = Measurement::notGiven;
        m.*sd = 0.0;
        return;
    }
    const auto bar = [unit](double v) { return unit ? unit->toBar(v) : v; };
    m.setRange(value, sd, distribution, bar(ends->first), bar(ends->second));
}

// The homogenization mode as geologists write it: L or V, liquid, vapour or vapor, Liq or
// Vap, in any case. Empty for anything else.
std::string modeOf(const std::string& text) {
    const std::string mode = upper(text);
    for (const char* liquid : {"L", "LIQ", "LIQUID"}) {
        if (mode == liquid) return "L";
    }
    for (const char* vapour : {"V", "VAP", "VAPOUR", "VAPOR"}) {
        if (mode == vapour) return "V";
    }
    return "";
}

Measurement twoPhase(RowReader& reader) {
    Measurement m;
    m.type = Measurement::Type::twoPhase;
    const bool ice = reader.given("tm_ice");
    const bool hydrohalite = reader.given("tm_hydrohalite");
    const bool entered = reader.given("salinity");
    if ((ice || hydrohalite) && entered) {
        reader.fail(std::string("give either ") + (ice ? "tm_ice" : "tm_hydrohalite") +
                    " or salinity, not both");
    }
    if (!ice && !hydrohalite && !entered) reader.fail("give tm_ice, tm_hydrohalite or salinity");
    m.fromIceMelting = ice;
    if (ice) m.iceMelting = reader.temperature("tm_ice");
    if (entered) m.salinity = reader.number("salinity");
    // Without a Th, the vapour's volume percentage gives the density, and with it Th and mode.
    m.fromVapour = !reader.given("th") && reader.given("vapour_vol_pct");
    if (!m.fromVapour) m.homogenization = reader.temperature("th");
    if (m.fromVapour) {
        if (reader.given("mode")) reader.warn("mode not used without th: the vapour gives it");
    } else if (!reader.has("mode")) {
        reader.warn("mode L assumed: the table has no mode column");
    } else {
        const std::string mode = modeOf(*reader.field("mode"));
        if (reader.field("mode")->empty()) {
            reader.fail("column mode is empty");
        } else if (mode.empty()) {
            reader.fail("column mode: \"" + NumberText::quoted(*reader.field("mode")) +
                        "\" is neither L nor V");
        }
        m.toVapour = mode == "V";
    }
    m.iceMeltingSd = reader.deviation("tm_ice_sd");
    m.fromHydrohalite = reader.given("tm_hydrohalite");
    if (m.fromHydrohalite) m.hydrohaliteMelting = reader.temperature("tm_hydrohalite");
    m.hydrohaliteMeltingSd = reader.deviation("tm_hydrohalite_sd");
    m.homogenizationSd = reader.deviation("th_sd");
    using M = Measurement;
    if (ice) {
        rangeInto(reader, m, "tm_ice", &M::iceMelting, &M::iceMeltingSd, &M::iceMeltingDistribution);
    }
    if (m.fromHydrohalite) {
        rangeInto(reader, m, "tm_hydrohalite", &M::hydrohaliteMelting, &M::hydrohaliteMeltingSd,
                  &M::hydrohaliteMeltingDistribution);
    }
    if (entered) {
        rangeInto(reader, m, "salinity", &M::salinity, &M::salinitySd, &M::salinityDistribution);
    }
    rangeInto(reader, m, "th", &M::homogenization, &M::homogenizationSd,
              &M::homogenizationDistribution);
    for (const char* unused : {"tm_halite", "tm_halite_sd"}) {
        if (reader.given(unused)) reader.warn(std::string(unused) + " not used for an LV inclusion");
    }
    return m;
}

Measurement threePhase(RowReader& reader) {
    Measurement m;
    m.type = Measurement::Type::threePhase;
    m.haliteDissolution = reader.temperature("tm_halite");
    m.fromVapour = !reader.given("th") && reader.given("vapour_vol_pct");
    if (!m.fromVapour) m.homogenization = reader.temperature("th");
    m.haliteDissolutionSd = reader.deviation("tm_halite_sd");
    m.homogenizationSd = reader.deviation("th_sd");
    using M = Measurement;
    rangeInto(reader, m, "tm_halite", &M::haliteDissolution, &M::haliteDissolutionSd,
              &M::haliteDissolutionDistribution);
    rangeInto(reader, m, "th", &M::homogenization, &M::homogenizationSd,
              &M::homogenizationDistribution);
    for (const char* unused : {"tm_ice", "salinity", "mode", "tm_ice_sd", "tm_hydrohalite",
                               "tm_hydrohalite_sd"}) {
        if (reader.given(unused)) {
            reader.warn(std::string(unused) + " not used for an LVH inclusion");
        }
    }
    return m;
}

// The independent trapping estimates, on a row of either type; an empty field gives none. A
// trapping pressure is read in the table's unit and computed with in bar.
void trapping(RowReader& reader, Measurement& m, PressureUnit unit) {
    if (const auto t = reader.optionalNumber("trap_t")) m.trappingTemperature = *t;
    if (const auto p = reader.optionalNumber("trap_p")) m.trappingPressure = unit.toBar(*p);
    m.trappingTemperatureSd = reader.deviation("trap_t_sd");
    m.trappingPressureSd = unit.toBar(reader.deviation("trap_p_sd"));
    using M = Measurement;
    if (std::isfinite(m.trappingTemperature)) {
        rangeInto(reader, m, "trap_t", &M::trappingTemperature, &M::trappingTemperatureSd,
                  &M::trappingTemperatureDistribution, nullptr, true);
    }
    if (std::isfinite(m.trappingPressure)) {
        rangeInto(reader, m, "trap_p", &M::trappingPressure, &M::trappingPressureSd,
                  &M::trappingPressureDistribution, &unit, true);
    }
    for (const std::string estimate : {"trap_t", "trap_p"}) {
        if (reader.given(estimate + "_sd") && !reader.given(estimate)) {
            reader.warn(estimate + "_sd not used without " + estimate);
        }
    }
}

// The vapour's volume percentage at the run's room temperature: what an inclusion without Th
// is computed from, and beside a Th only compared with it (a cell that cannot be read then
// costs the comparison only).
void vapour(RowReader& reader, Measurement& m, double roomTemperature) {
    m.roomTemperature = roomTemperature;
    if (m.fromVapour) {
        m.vapourPercent = reader.number("vapour_vol_pct");
    } else if (const auto v = reader.optionalNumber("vapour_vol_pct")) {
        m.vapourPercent = *v;
    }
    m.vapourPercentSd = reader.deviation("vapour_vol_pct_sd");
    if (reader.given("vapour_vol_pct_sd") && !reader.given("vapour_vol_pct")) {
        reader.warn("vapour_vol_pct_sd not used without vapour_vol_pct");
    }
}

// The salts of the brine as a table writes them: H2O-NaCl-CaCl2 as such, NaCl-CaCl2, CaCl2 or
// ternary; H2O-NaCl, NaCl or binary; in any case, blanks and hyphens ignored.
std::optional<Measurement::System> systemOf(const std::string& text) {
    std::string key;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) && byte < 0x80) key += static_cast<char>(std::tolower(byte));
    }
    for (const char* ternary : {"h2onaclcacl2", "naclcacl2", "cacl2", "ternary", "h2ocacl2nacl"}) {
        if (key == ternary) return Measurement::System::h2oNaClCaCl2;
    }
    for (const char* binary : {"h2onacl", "nacl", "binary"}) {
        if (key == binary) return Measurement::System::h2oNaCl;
    }
    return std::nullopt;
}

// A text as a key: its letters and digits in lower case, blanks and hyphens dropped.
std::string keyOf(const std::string& text) {
    std::string key;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) && byte < 0x80) key += static_cast<char>(std::tolower(byte));
    }
    return key;
}

bool allEmpty(const CsvReader::Record& record) {
    return std::all_of(record.begin(), record.end(),
                       [](const std::string& field) { return trimmed(field).empty(); });
}

}  // namespace

const std::vector<InclusionReader::Column>& InclusionReader::columns() {
    static const std::vector<Column> list = {
        {"id",
         {"inclusion", "inclusion_id", "FI", "FI_id", "Incl_no", "FI_no", "No", "#", "Sample"},
         "the inclusion's name; without an id column the most specific of these headings is "
         "read as the id (an inclusion's name or number before a running number before the "
         "sample's name), and without any the rows are numbered 1, 2, ..."},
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
         {"Th_mode", "homogenization_mode", "homogenizes_to", "homogenization_to", "homogenisation_to",
         "homogenisation_mode", "homogenises_to", "Homog", "Homog_to", "Homog_mode", "Th_to",
         "Th_type"},
         "LV: L homogenizes to the liquid, V to the vapour (also liquid, vapour, vapor, Liq, "
         "Vap, in any case); without this column: L, with a warning"},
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
        {"tm_hydrohalite",
         {"TmHH", "Tm_hh", "Tm(hh)", "TmHydrohalite", "Tm(hydrohalite)", "hydrohalite_melting"},
         "LV: final hydrohalite-melting temperature, °C, -21.2 to 0.1 (23.3 to 26.3 wt.% NaCl, "
         "where hydrohalite melts after the ice); beside tm_ice the later melting counts"},
        {"tm_hydrohalite_sd",
         {"TmHH_sd", "Tm(hh)_sd", "Tm_hh_sd"},
         "one standard deviation of tm_hydrohalite, °C (optional)"},
        {"te",
         {"Te", "T_e", "first_melting", "Tfm", "T_fm", "eutectic", "eutectic_melting"},
         "first (eutectic) melting, °C (optional): more than 1.5 °C below -21.2 °C, salts other "
         "than NaCl are present, which the warnings say"},
        {"trap_t",
         {"T_trap", "trapping_T", "trapping_temperature", "T_trapping"},
         "an independent trapping temperature, °C (a mineral thermometer; optional): the "
         "trapping pressure is read off the isochore there"},
        {"trap_t_sd",
         {"T_trap_sd", "trapping_T_sd", "trapping_temperature_sd"},
         "one standard deviation of trap_t, °C (optional)"},
        {"trap_p",
         {"P_trap", "trapping_P", "trapping_pressure", "P_trapping"},
         "an independent trapping pressure, bar or the unit of --pressure-unit (a barometer, a "
         "depth; optional): the trapping temperature is read off the isochore there"},
        {"trap_p_sd",
         {"P_trap_sd", "trapping_P_sd", "trapping_pressure_sd"},
         "one standard deviation of trap_p, in its unit (optional)"},
        {"system",
         {"salt_system", "chemical_system", "fluid_system"},
         "H2O-NaCl (the default) or H2O-NaCl-CaCl2 (also NaCl-CaCl2, CaCl2, ternary, in any "
         "case): the salts whose ice and hydrohalite melting give an LV inclusion's salinity "
         "(optional; --system sets it for every row)"},
        {"na_ca",
         {"Na/Ca", "NaCa", "Na_Ca_ratio", "Na/Ca_mass"},
         "H2O-NaCl-CaCl2: a Na/Ca mass ratio measured otherwise (laser ablation, say), g/g, "
         "for the salinity from tm_ice alone (optional)"},
        {"na_ca_sd", {"Na/Ca_sd", "NaCa_sd"}, "one standard deviation of na_ca (optional)"},
        {"vapour_vol_pct",
         {"vapor_vol_pct", "vapour_vol", "vapor_vol", "vapour_volume", "vapor_volume",
          "vol%_vapour", "vol%_vapor", "bubble_vol_pct"},
         "the vapour's volume percentage estimated at the room temperature (--room-temperature, "
         "default 20 °C), for an inclusion whose th could not be measured: with the salinity "
         "it gives density, Th and Ph; beside a th it is compared only (optional)"},
        {"vapour_vol_pct_sd",
         {"vapor_vol_pct_sd", "vapour_vol_sd", "vapor_vol_sd"},
         "one standard deviation of vapour_vol_pct, vol.% (optional)"},
        {"host",
         {"host_mineral"},
         "quartz (also Qz, qtz) or none: the mineral whose volume the cavity follows, for an "
         "isochore and trapping conditions corrected for it (optional; --host sets it for "
         "every row without one)"},
    };
    return list;
}

InclusionReader::InclusionReader(std::istream& in) {
    csv_.emplace(in);
}

bool InclusionReader::hasTernary() const {
    return system_ == Measurement::System::h2oNaClCaCl2 ||
           std::any_of(std::begin(InclusionTable::ternaryColumns),
                       std::end(InclusionTable::ternaryColumns),
                       [this](const char* name) { return columns_.count(name) != 0; });
}

std::optional<Measurement::Host> InclusionReader::hostNamed(const std::string& text) {
    const std::string key = keyOf(text);
    for (const char* quartz : {"quartz", "qz", "qtz"}) {
        if (key == quartz) return Measurement::Host::quartz;
    }
    if (key.empty() || key == "none") return Measurement::Host::none;
    return std::nullopt;
}

bool InclusionReader::hasMelting() const {
    return std::any_of(std::begin(InclusionTable::meltingColumns),
                       std::end(InclusionTable::meltingColumns),
                       [this](const char* name) { return columns_.count(name) != 0; });
}

namespace {

// Edits (insertions, deletions, substitutions) that turn one compact name into another.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The column read whose name or spelling is nearest to a header name, where it is within a
// fifth of the name's letters (at least one edit); empty when none is that close. Names of
// fewer than four letters are too short to tell a typing slip from another word (FIA, FI).
std::string nearestColumn(const std::string& header) {
    const std::string key = compact(withoutUnit(header));
    if (key.size() < 4) return "";
    std::size_t best = std::max<std::size_t>(1, key.size() / 5) + 1;
    std::string nearest;
    for (const auto& [spelling, column] : spellings()) {
        const std::size_t distance = editDistance(key, spelling);
        if (distance < best) {
            best = distance;
            nearest = column;
        }
    }
    return nearest;
}

}  // namespace

std::vector<std::string> InclusionReader::unusedColumns() const {
    std::vector<std::string> unused;
    for (std::size_t i = 0; i < passThroughColumns_.size(); ++i) {
        if (groupColumn_ && *groupColumn_ == passThroughColumns_[i]) continue;
        const std::string& name = passThroughNames_[i];
        const std::string nearest = nearestColumn(name);
        unused.push_back(nearest.empty() ? shown(name)
                                         : shown(name) + " (close to " + nearest + ")");
    }
    return unused;
}

bool InclusionReader::readHeader(std::string& problem) {
    CsvReader::Entry header;
    if (!csv_ || !csv_->next(header)) {
        problem = csv_ && csv_->failed() ? "cannot be read" : "holds no header row";
        return false;
    }
    return readHeader(std::move(header.fields),
                      csv_->separator() != ',' ? CellNumber::Comma::decimal
                                               : CellNumber::Comma::undecided,
                      problem);
}

bool InclusionReader::readHeader(CsvReader::Record names, CellNumber::Comma comma,
                                 std::string& problem) {
    comma_ = comma;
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
    // The id is the heading that names the inclusion most specifically; the other headings
    // that could name it are carried. Two at that rank are one column named twice.
    std::optional<int> idRankRead;
    std::size_t idCandidates = 0;
    for (const std::string& text : names) {
        const auto rank = idRank(text);
        if (!rank) continue;
        ++idCandidates;
        if (!idRankRead || *rank < *idRankRead) idRankRead = rank;
    }
    std::map<std::string, std::string> written;  // column -> as the header writes it
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& text = names[i];
        headerNames_.push_back(text);
        std::string unit;
        const auto rank = idRank(text);
        const std::string name = rank ? (*rank == *idRankRead ? "id" : "")
                                 : resultsTable && text == "th_c" ? ""
                                                                  : columnNamed(text, &unit);
        if (name.empty()) {
            passThroughNames_.push_back(text);
            passThroughColumns_.push_back(i);
        } else if (!columns_.emplace(name, i).second) {
            problem = "names the column " + name + " twice";
            if (written[name] != text) {
                problem += ": " + shown(written[name]) + " and " + shown(text);
            }
            return false;
        }
        if (!name.empty()) {
            const auto heading = HeadingUnit::of(name, unit, problem);
            if (!heading) return false;
            units_.emplace(name, *heading);
        }
        written[name] = text;
    }
    if (!idRankRead) {
        idNote_ = "no id column: the rows are numbered 1, 2, ... as their ids";
    } else if (*idRankRead > 0 && idCandidates > 1) {
        idNote_ = "id read from column " + shown(written["id"]) +
                  ", the most specific of the columns that can name an inclusion";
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
    ++rowsRead_;
    const auto idColumn = this->idColumn();
    if (!idColumn) {
        row.id = std::to_string(rowsRead_);
    } else if (*idColumn < record.size()) {
        row.id = trimmed(record[*idColumn]);
    }
    for (const std::size_t column : passThroughColumns_) {
        row.passThrough.push_back(column < record.size() ? record[column] : "");
    }
    if (groupColumn_ && *groupColumn_ < record.size()) {
        row.group = trimmed(record[*groupColumn_]);
    }
    // A row's number is its own, never empty nor seen before.
    if (idColumn && row.id.empty()) {
        row.warnings = "id is empty";
    } else if (idColumn) {
        if (const auto first = seenIds_.firstLine(row.id, row.line)) {
            row.warnings = "id also on line " + std::to_string(*first);
        }
    }
    if (entry.unclosedQuoteLine != 0) {
        row.error = "a quote opened on line " + std::to_string(entry.unclosedQuoteLine) +
                    " is never closed, and every line after it was read into this row";
        row.inputs.assign(InclusionTable::allInputCount, "");
        return;
    }
    if (size != headerSize_ || allEmpty(record)) {
        row.error = allEmpty(record) ? "the row is empty"
                                     : "the row has " + std::to_string(size) +
                                           " fields, the header " + std::to_string(headerSize_);
        row.inputs.assign(InclusionTable::allInputCount, "");
        return;
    }

    RowReader reader(columns_, record, comma_, units_, pressureUnit_);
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
    if (type) reader.warnNotDetermined(*type);
    if (type == Measurement::Type::twoPhase) row.measurement = twoPhase(reader);
    if (type == Measurement::Type::threePhase) row.measurement = threePhase(reader);
    row.pressureUnit = pressureUnit_;
    row.monteCarloDraws = monteCarloDraws_;
    row.monteCarloSeed = monteCarloSeed_;
    if (type) trapping(reader, row.measurement, pressureUnit_);
    // The first melting only feeds a warning: one that cannot be read costs that warning.
    if (type && reader.optionalNumber("te")) {
        row.measurement.firstMelting = reader.temperature("te");
    }
    std::string system = systemName(system_);
    if (type && reader.given("system")) {
        const std::string text = *reader.field("system");
        const std::optional<Measurement::System> read = systemOf(text);
        if (read) {
            row.measurement.system = *read;
            system = systemName(*read);
        } else {
            reader.fail("column system: \"" + NumberText::quoted(text) +
                        "\" is neither H2O-NaCl nor H2O-NaCl-CaCl2");
            system = text;
        }
    } else if (type) {
        row.measurement.system = system_;
    }
    if (type && reader.given("na_ca")) {
        row.measurement.naCa = reader.number("na_ca");
        if (row.measurement.system != Measurement::System::h2oNaClCaCl2) {
            reader.warn("na_ca not used: the system is H2O-NaCl");
        } else if (row.measurement.fromHydrohalite) {
            reader.warn("na_ca not used: tm_hydrohalite gives the ratio");
        }
    }
    if (type) row.measurement.naCaSd = reader.deviation("na_ca_sd");
    if (type) vapour(reader, row.measurement, roomTemperature_);
    row.phaseVolumes = phaseVolumes_;
    std::string host = hostName(host_);
    if (type) row.measurement.host = host_;
    if (type && reader.given("host")) {
        const std::string text = *reader.field("host");
        const std::optional<Measurement::Host> read = hostNamed(text);
        if (read) {
            row.measurement.host = *read;
            host = hostName(*read);
        } else {
            reader.fail("column host: \"" + NumberText::quoted(text) +
                        "\" is neither quartz nor none");
            host = text;
        }
    }
    if (reader.deviationLost) {
        Measurement& m = row.measurement;
        m.iceMeltingSd = m.hydrohaliteMeltingSd = m.haliteDissolutionSd = m.homogenizationSd = 0.0;
        m.trappingTemperatureSd = m.trappingPressureSd = m.naCaSd = 0.0;
        m.vapourPercentSd = 0.0;
    }

    for (const char* name : InclusionTable::inputColumns) {
        const std::string column = name;
        if (column == "type") {
            row.inputs.push_back(!type ? *reader.field("type")
                                 : *type == Measurement::Type::twoPhase ? "LV"
                                                                        : "LVH");
        } else if (column == "mode") {
            std::string mode = reader.field("mode").value_or("");
            mode = modeOf(mode).empty() ? upper(mode) : modeOf(mode);
            if (!reader.has("mode") && type == Measurement::Type::twoPhase &&
                !row.measurement.fromVapour) {
                mode = "L";
            }
            row.inputs.push_back(mode);
        } else {
            row.inputs.push_back(reader.numberText(column));
        }
    }
    for (const char* name : InclusionTable::trappingColumns) {
        row.inputs.push_back(reader.numberText(name));
    }
    for (const char* name : InclusionTable::meltingColumns) {
        row.inputs.push_back(reader.numberText(name));
    }
    row.inputs.push_back(system);
    row.inputs.push_back(reader.numberText("na_ca"));
    row.inputs.push_back(reader.numberText("na_ca_sd"));
    for (const char* name : InclusionTable::vapourColumns) {
        row.inputs.push_back(reader.numberText(name));
    }
    row.inputs.push_back(host);
    if (!reader.warnings.empty()) {
        row.warnings += (row.warnings.empty() ? "" : "; ") + reader.warnings;
    }
    row.error = reader.error;
}

}  // namespace brinovex
