#include "batch/CsvReader.h"

#include <algorithm>
#include <array>

namespace brinovex {

namespace {

// libcsv's parser states (libcsv.c): no record begun, and a field begun (inside quotes when
// the parser's `quoted` is set).
constexpr int rowNotBegun = 0;
constexpr int fieldBegun = 2;

int isBlank(unsigned char c) {
    return c == ' ' ? 1 : 0;
}

int isBlankOrTab(unsigned char c) {
    return c == ' ' || c == '\t' ? 1 : 0;
}

// The separator of a header line: the most frequent of tab, semicolon and comma outside
// quotes; a comma on a tie or where there is none.
char separatorOf(const std::string& text) {
    std::array<std::size_t, 3> counts{};
    bool quoted = false;
    for (const char c : text) {
        if (c == '\n') break;
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == ',') ++counts[0];
        if (c == ';') ++counts[1];
        if (c == '\t') ++counts[2];
    }
    if (counts[2] > counts[0] && counts[2] >= counts[1]) return '\t';
    if (counts[1] > counts[0]) return ';';
    return ',';
}

}  // namespace

CsvReader::CsvReader(std::istream& in) : in_(in) {
    failed_ = csv_init(&parser_, 0) != 0;
}

CsvReader::~CsvReader() {
    csv_free(&parser_);
}

void CsvReader::endOfField(void* field, std::size_t length, void* data) {
    auto* reader = static_cast<CsvReader*>(data);
    reader->current_.emplace_back(static_cast<const char*>(field), length);
}

void CsvReader::endOfRecord(int, void* data) {
    auto* reader = static_cast<CsvReader*>(data);
    reader->ready_.push_back({std::move(reader->current_), reader->recordLine_, 0});
    reader->current_.clear();
}

// Line by line, so that each record knows the line it starts on and an open quote the line
// it opened on.
void CsvReader::feed(const char* text, std::size_t length) {
    while (length > 0) {
        const char* end = std::find(text, text + length, '\n');
        const std::size_t piece = end == text + length ? length : std::size_t(end - text) + 1;
        if (parser_.pstate == rowNotBegun) recordLine_ = line_;
        const bool wasQuoted = parser_.pstate == fieldBegun && parser_.quoted;
        csv_parse(&parser_, text, piece, endOfField, endOfRecord, this);
        const bool quoted = parser_.pstate == fieldBegun && parser_.quoted;
        if (quoted && !wasQuoted) quoteLine_ = line_;
        if (text[piece - 1] == '\n') ++line_;
        text += piece;
        length -= piece;
    }
}

bool CsvReader::readMore() {
    if (finished_ || failed_) return false;
    static constexpr std::size_t chunkSize = 1 << 16;
    std::string chunk(chunkSize, '\0');
    in_.read(chunk.data(), chunkSize);
    chunk.resize(static_cast<std::size_t>(in_.gcount()));
    if (!started_ && !chunk.empty()) {
        started_ = true;
        const std::string byteOrderMark = "\xEF\xBB\xBF";
        if (chunk.starts_with(byteOrderMark)) chunk.erase(0, byteOrderMark.size());
        separator_ = separatorOf(chunk);
        csv_set_delim(&parser_, static_cast<unsigned char>(separator_));
        csv_set_space_func(&parser_, separator_ == '\t' ? isBlank : isBlankOrTab);
    }
    feed(chunk.data(), chunk.size());
    if (in_.bad()) {
        failed_ = true;
        return false;
    }
    if (in_.eof()) {
        finished_ = true;
        // A quote still open at the end: libcsv ends its field and record all the same.
        const bool quoteOpen = parser_.pstate == fieldBegun && parser_.quoted;
        csv_fini(&parser_, endOfField, endOfRecord, this);
        if (quoteOpen && !ready_.empty()) ready_.back().unclosedQuoteLine = quoteLine_;
    }
    return true;
}

bool CsvReader::next(Entry& entry) {
    while (ready_.empty()) {
        if (!readMore()) return false;
    }
    entry = std::move(ready_.front());
    ready_.pop_front();
    return true;
}

bool CsvReader::read(std::istream& in, std::vector<Record>& records) {
    records.clear();
    CsvReader reader(in);
    Entry entry;
    while (reader.next(entry)) records.push_back(std::move(entry.fields));
    return !reader.failed();
}

}  // namespace brinovex
