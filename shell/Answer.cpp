#include "shell/Answer.h"

#include <algorithm>
#include <cmath>

#include "api/NumberFormat.h"

namespace brinovex {

namespace {

// Columns on a terminal, not bytes: "°" takes two bytes of UTF-8 and one column.
std::size_t columnsOf(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string padded(const std::string& text, std::size_t width) {
    const std::size_t columns = columnsOf(text);
    return text + std::string(width > columns ? width - columns : 0, ' ');
}

}  // namespace

std::string Answer::shown(double value) {
    return NumberFormat::significant(value, valueDigits);
}

namespace {

// A number of the text form: `digits` significant digits in plain decimals as the batch tool
// writes them (3100, not 3.1e+03), or every digit (0).
std::string rounded(double value, int digits) {
    return digits == 0 ? NumberFormat::exact(value) : NumberFormat::significant(value, digits);
}

}  // namespace

Answer Answer::refused(const std::string& reason) {
    Answer answer;
    answer.refusal_ = reason;
    answer.json_ = {{"refusal", reason}};
    return answer;
}

void Answer::input(const std::string& key, double value) {
    json_[key] = value;
}

void Answer::input(const std::string& key, const std::string& value) {
    json_[key] = value;
}

void Answer::number(const std::string& label, const std::string& key, double value,
                    const std::string& unit, double sd) {
    json_[key] = value;
    if (!std::isnan(sd)) json_[key + "_sd"] = sd;
    lines_.push_back({label, "", value, sd, unit, true});
}

void Answer::count(const std::string& label, const std::string& key, int value) {
    lines_.push_back({label, std::to_string(value), nan, nan, "", false});
    json_[key] = value;
}

void Answer::text(const std::string& label, const std::string& key, const std::string& value) {
    lines_.push_back({label, value, nan, nan, "", false});
    json_[key] = value;
}

void Answer::table(const std::string& key, const std::vector<Column>& columns,
                   const std::vector<std::vector<double>>& rows) {
    columns_ = columns;
    rows_ = rows;
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& row : rows) {
        nlohmann::ordered_json object;
        for (std::size_t c = 0; c < columns.size(); ++c) object[columns[c].key] = row[c];
        array.push_back(object);
    }
    json_[key] = array;
}

void Answer::note(const std::string& key, const std::string& remark) {
    notes_.push_back(remark);
    json_[key] = remark;
}

namespace {

// A key of a pressure in bar ("ph_bar", "ph_bar_sd", "p_bar", "trap_p_bar_correction") in
// another unit: "ph_mpa".
bool barKey(const std::string& key, PressureUnit unit, std::string& renamed) {
    for (const std::string ending : {"_bar", "_bar_sd", "_bar_correction"}) {
        if (key.ends_with(ending)) {
            renamed = key.substr(0, key.size() - ending.size()) + "_" + unit.key() +
                      ending.substr(4);
            return true;
        }
    }
    return false;
}

// Every number under a key of a pressure in bar, in `unit`, the key renamed.
nlohmann::ordered_json inUnit(const nlohmann::ordered_json& value, PressureUnit unit) {
    if (value.is_array()) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : value) array.push_back(inUnit(element, unit));
        return array;
    }
    if (!value.is_object()) return value;
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, member] : value.items()) {
        std::string renamed;
        if (member.is_number() && barKey(key, unit, renamed)) {
            object[renamed] = unit.fromBar(member.get<double>());
        } else {
            object[key] = inUnit(member, unit);
        }
    }
    return object;
}

}  // namespace

std::string Answer::text(int digits, int sdDigits, PressureUnit pressureUnit) const {
    std::string out = title_.empty() ? "" : title_ + "\n";
    std::size_t width = 0;
    for (const Line& line : lines_) width = std::max(width, columnsOf(line.label));
    for (const Line& line : lines_) {
        std::string value = line.text;
        if (line.quantity) {
            // A pressure in the unit asked for.
            const bool bar = line.unit == "bar";
            const auto converted = [&](double v) { return bar ? pressureUnit.fromBar(v) : v; };
            value = rounded(converted(line.value), digits);
            if (!std::isnan(line.sd)) value += " ± " + rounded(converted(line.sd), sdDigits);
            if (!line.unit.empty()) value += " " + (bar ? pressureUnit.symbol() : line.unit);
        }
        out += padded(line.label, width + 2) + value + "\n";
    }
    if (!columns_.empty()) {
        // Each column as wide as its heading or its widest number, two blanks apart.
        std::vector<std::vector<std::string>> cells(1);
        std::vector<bool> bar;
        for (const Column& column : columns_) {
            std::string renamed;
            bar.push_back(barKey(column.key, pressureUnit, renamed));
            std::string heading = column.heading;
            const auto at = heading.find("(bar)");
            if (bar.back() && at != std::string::npos) {
                heading.replace(at, 5, std::string("(") + pressureUnit.symbol() + ")");
            }
            cells[0].push_back(heading);
        }
        for (const auto& row : rows_) {
            cells.emplace_back();
            for (std::size_t c = 0; c < row.size(); ++c) {
                const double value = bar[c] ? pressureUnit.fromBar(row[c]) : row[c];
                // A value a row does not have is an empty cell.
                cells.back().push_back(std::isnan(value)       ? ""
                                       : columns_[c].places ? NumberFormat::place(value, digits)
                                                            : rounded(value, digits));
            }
        }
        std::vector<std::size_t> widths(columns_.size(), 0);
        for (const auto& row : cells) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                widths[c] = std::max(widths[c], columnsOf(row[c]));
            }
        }
        for (const auto& row : cells) {
            std::string line;
            for (std::size_t c = 0; c < row.size(); ++c) {
                line += c + 1 < row.size() ? padded(row[c], widths[c] + 2) : row[c];
            }
            line.erase(line.find_last_not_of(' ') + 1);  // after an empty last cell
            out += line + "\n";
        }
    }
    for (const std::string& remark : notes_) out += remark + "\n";
    return out;
}

std::string Answer::json(PressureUnit pressureUnit) const {
    if (pressureUnit.name() == PressureUnit::Name::bar) return json_.dump() + "\n";
    return inUnit(json_, pressureUnit).dump() + "\n";
}

}  // namespace brinovex
