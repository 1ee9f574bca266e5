#include "batch/CsvReader.h"

#include <csv.h>

namespace brinovex {

namespace {

struct Collector {
    std::vector<CsvReader::Record>& records;
    CsvReader::Record current;
};

void endOfField(void* field, std::size_t length, void* data) {
    auto* collector = static_cast<Collector*>(data);
    collector->current.emplace_back(static_cast<const char*>(field), length);
}

void endOfRecord(int, void* data) {
    auto* collector = static_cast<Collector*>(data);
    collector->records.push_back(std::move(collector->current));
    collector->current.clear();
}

}  // namespace

bool CsvReader::read(std::istream& in, std::vector<Record>& records) {
    records.clear();
    csv_parser parser;
    if (csv_init(&parser, 0) != 0) return false;
    Collector collector{records, {}};
    char chunk[1 << 16];
    // Without strict mode libcsv takes any byte sequence as CSV: a stray quote stays part of
    // its field, so the only failure left is one of reading.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        const auto length = static_cast<std::size_t>(in.gcount());
        csv_parse(&parser, chunk, length, endOfField, endOfRecord, &collector);
    }
    csv_fini(&parser, endOfField, endOfRecord, &collector);
    csv_free(&parser);
    if (in.bad()) return false;

    const std::string byteOrderMark = "\xEF\xBB\xBF";
    if (!records.empty() && !records.front().empty() &&
        records.front().front().starts_with(byteOrderMark)) {
        records.front().front().erase(0, byteOrderMark.size());
    }
    return true;
}

}  // namespace brinovex
