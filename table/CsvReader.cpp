#include "table/CsvReader.h"

#include <array>

namespace brinovex {

namespace {

// The separator of a header line: the most frequent of tab, semicolon and comma outside
// quotes; a comma on a tie or where there is none.
char separatorOf(const std::string& text) {
    std::array<std::size_t, 3> counts{};
    bool quoted = false;
    for (const char c : text) {
        if (c == '\n' || c == '\r') break;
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

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

CsvReader::CsvReader(std::istream& in) : in_(in) {}

void CsvReader::endField() {
    // Blanks after an unquoted field are no part of it; after a quoted one they were dropped
    // with its closing quote.
    if (!quoted_) field_.resize(field_.size() - blanks_);
    current_.push_back(std::move(field_));
    field_.clear();
    quoted_ = false;
    blanks_ = 0;
    state_ = State::fieldNotBegun;
}

void CsvReader::endRecord() {
    ready_.push_back({std::move(current_), recordLine_, 0});
    current_.clear();
    state_ = State::rowNotBegun;
}

void CsvReader::take(char c) {
    switch (state_) {
    case State::rowNotBegun:
    case State::fieldNotBegun:
        if (isBlank(c) && c != separator_) break;
        if (isLineEnd(c)) {
            // A line with neither a field nor a separator holds no record.
            if (state_ == State::fieldNotBegun) {
                endField();
                endRecord();
            }
            break;
        }
        if (state_ == State::rowNotBegun) recordLine_ = line_;
        if (c == separator_) {
            endField();
        } else if (c == '"') {
            quoted_ = true;
            quoteLine_ = line_;
            state_ = State::fieldBegun;
        } else {
            field_ += c;
            state_ = State::fieldBegun;
        }
        break;
    case State::fieldBegun:
        if (quoted_) {
            // Inside quotes everything is the field's own but a quote.
            field_ += c;
            if (c == '"') state_ = State::quoteSeen;
        } else if (c == separator_) {
            endField();
        } else if (isLineEnd(c)) {
            endField();
            endRecord();
        } else {
            // A quote inside an unquoted field is one of its characters.
            field_ += c;
            blanks_ = isBlank(c) ? blanks_ + 1 : 0;
        }
        break;
    case State::quoteSeen:
        // The quote just taken (kept in field_ until now) ends the field where a separator or
        // a line end follows it, blanks between allowed; another quote right after it is an
        // escaped quote; anything else makes the quote a character of the field, which stays
        // quoted.
        if (c == separator_ || isLineEnd(c)) {
            field_.resize(field_.size() - blanks_ - 1);
            endField();
            if (isLineEnd(c)) endRecord();
        } else if (isBlank(c)) {
            field_ += c;
            ++blanks_;
        } else if (c == '"' && blanks_ == 0) {
            state_ = State::fieldBegun;
        } else if (c == '"') {
            // After blanks, a quote that may end the field in turn.
            field_ += c;
            blanks_ = 0;
        } else {
            field_ += c;
            blanks_ = 0;
            state_ = State::fieldBegun;
        }
        break;
    }
    // A line ends with a line feed, a carriage return and a line feed, or a carriage return
    // alone (as old Mac exports write it).
    if (c == '\r' || (c == '\n' && !afterCarriageReturn_)) ++line_;
    afterCarriageReturn_ = c == '\r';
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
    }
    for (const char c : chunk) take(c);
    if (in_.bad()) {
        failed_ = true;
        return false;
    }
    if (in_.eof()) {
        finished_ = true;
        // The text ends without a line break, or inside quotes: the field and the record end
        // all the same.
        const bool quoteOpen = state_ == State::fieldBegun && quoted_;
        if (state_ == State::quoteSeen) {
            field_.resize(field_.size() - blanks_ - 1);
            blanks_ = 0;
        }
        if (state_ != State::rowNotBegun) {
            endField();
            endRecord();
            if (quoteOpen) ready_.back().unclosedQuoteLine = quoteLine_;
        }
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
