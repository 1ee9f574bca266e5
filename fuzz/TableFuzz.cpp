#include "fuzz/TableFuzz.h"

#include <sstream>
#include <unordered_set>

#include "table/InclusionReader.h"
#include "table/ResultTable.h"

namespace brinovex {

namespace {

// `written` is `given`, input_`given`, or either followed by _2, _3, ...
bool derivedName(const std::string& given, const std::string& written) {
    for (const std::string& base : {given, "input_" + given}) {
        if (written == base) return true;
        if (written.size() <= base.size() + 1 || written.compare(0, base.size(), base) != 0 ||
            written[base.size()] != '_') {
            continue;
        }
        const std::string number = written.substr(base.size() + 1);
        if (number.find_first_not_of("0123456789") == std::string::npos && number[0] != '0') {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string TableFuzz::check(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    InclusionReader reader(in);
    std::string problem;
    if (!reader.readHeader(problem)) return problem.empty() ? "refused without a reason" : "";

    const std::vector<std::string>& carried = reader.passThroughNames();
    const bool trapping = reader.hasTrapping();
    const std::vector<std::string> header = ResultTable::header(carried, trapping);
    if (std::unordered_set<std::string>(header.begin(), header.end()).size() != header.size()) {
        return "a name stands twice in the results header";
    }
    if (header.size() > 1 + InclusionReader::maxColumns + 64) return "a header beyond reason";
    for (std::size_t i = 0; i < carried.size(); ++i) {
        if (!derivedName(carried[i], header[1 + i])) {
            return "carried column \"" + carried[i] + "\" written as \"" + header[1 + i] + "\"";
        }
    }

    InclusionTable::Row row;
    while (reader.next(row)) {
        if (row.passThrough.size() != carried.size()) return "carried fields lost or added";
        if (ResultTable::record(row, RowResult{}, {}, trapping).size() != header.size()) {
            return "a record without a field for every name";
        }
    }
    return "";
}

}  // namespace brinovex
