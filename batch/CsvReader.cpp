#include "batch/CsvReader.h"

namespace brinovex {

namespace {

// The state of a record being read, one byte at a time.
class RecordParser {
  public:
    explicit RecordParser(std::vector<CsvReader::Record>& records) : records_(records) {}

    void take(char c) {
        if (quoted_) {
            takeQuoted(c);
        } else if (c == ',') {
            endField();
        } else if (c == '\r' || c == '\n') {
            endRecord();
        } else if (c == ' ' || c == '\t') {
            // Spaces before a field are no part of it; those after it are trimmed at its end.
            if (fieldBegun_) spaces_ += c;
        } else if (c == '"' && !fieldBegun_) {
            quoted_ = true;
            fieldBegun_ = true;
            recordBegun_ = true;
        } else {
            field_ += spaces_;
            spaces_.clear();
            field_ += c;
            fieldBegun_ = true;
            recordBegun_ = true;
        }
    }

    void finish() {
        quoted_ = false;
        closingQuote_ = false;
        endRecord();
    }

  private:
    // Inside quotes everything is the field's own but a quote: two quotes are one, and a
    // quote followed by a separator, a line break or spaces ends the field. A quote before
    // anything else is taken as a character of the field, as are the spaces before it.
    void takeQuoted(char c) {
        if (!closingQuote_) {
            if (c == '"') {
                closingQuote_ = true;
            } else {
                field_ += c;
            }
            return;
        }
        if (c == '"' && spaces_.empty()) {
            field_ += '"';
            closingQuote_ = false;
        } else if (c == ' ' || c == '\t') {
            spaces_ += c;
        } else if (c == ',' || c == '\r' || c == '\n') {
            quoted_ = false;
            closingQuote_ = false;
            spaces_.clear();
            take(c);
        } else {
            field_ += '"' + spaces_;
            spaces_.clear();
            closingQuote_ = false;
            take(c);
        }
    }

    void endField() {
        current_.push_back(std::move(field_));
        field_.clear();
        spaces_.clear();
        fieldBegun_ = false;
        recordBegun_ = true;
    }

    // A line with neither a field nor a separator holds no record.
    void endRecord() {
        if (!recordBegun_) return;
        endField();
        records_.push_back(std::move(current_));
        current_.clear();
        recordBegun_ = false;
    }

    std::vector<CsvReader::Record>& records_;
    CsvReader::Record current_;
    std::string field_;
    std::string spaces_;  // spaces after the field's last character, kept if more follows
    bool fieldBegun_ = false;
    bool recordBegun_ = false;
    bool quoted_ = false;
    bool closingQuote_ = false;  // inside quotes, the last character was a quote
};

}  // namespace

bool CsvReader::read(std::istream& in, std::vector<Record>& records) {
    records.clear();
    RecordParser parser(records);
    char chunk[1 << 16];
    // Any byte sequence is CSV: a stray quote stays part of its field, so the only failure
    // left is one of reading.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        const auto length = static_cast<std::size_t>(in.gcount());
        for (std::size_t i = 0; i < length; ++i) parser.take(chunk[i]);
    }
    parser.finish();
    if (in.bad()) return false;

    const std::string byteOrderMark = "\xEF\xBB\xBF";
    if (!records.empty() && !records.front().empty() &&
        records.front().front().starts_with(byteOrderMark)) {
        records.front().front().erase(0, byteOrderMark.size());
    }
    return true;
}

}  // namespace brinovex
