#pragma once

#include <csv.h>

#include <cstdint>
#include <deque>
#include <istream>
#include <string>
#include <vector>

namespace brinovex {

// Records of a delimited text, read as they come (RFC 4180: fields quoted where they hold the
// separator, a quote or a line break), parsed by libcsv. The separator is the one of comma,
// semicolon and tab that the first line holds most often (a comma where there is none), as
// spreadsheets export it: a European one writes semicolons, where the comma is the decimal
// sign. Blank lines hold no record; spaces around an unquoted field are not part of it; a
// byte-order mark before the first field is dropped.
class CsvReader {
  public:
    using Record = std::vector<std::string>;

    explicit CsvReader(std::istream& in);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    struct Entry {
        Record fields;
        std::size_t line = 0;               // where the record starts; the first line is 1
        std::size_t unclosedQuoteLine = 0;  // a quote opened there is never closed: every
                                            // line after it fell into one field of this record
    };

    // The next record; false at the end of the text or when it cannot be read (see failed()).
    bool next(Entry& entry);

    bool failed() const { return failed_; }
    char separator() const { return separator_; }

    // Every record of a whole text; false when it could not be read.
    static bool read(std::istream& in, std::vector<Record>& records);

  private:
    void feed(const char* text, std::size_t length);
    bool readMore();
    static void endOfField(void* field, std::size_t length, void* data);
    static void endOfRecord(int, void* data);

    std::istream& in_;
    csv_parser parser_{};
    bool started_ = false;
    bool finished_ = false;
    bool failed_ = false;
    char separator_ = ',';
    std::size_t line_ = 1;             // line of the next byte fed
    std::size_t recordLine_ = 1;       // line on which the record being parsed started
    std::size_t quoteLine_ = 0;        // line on which the open quoted field started
    Record current_;
    std::deque<Entry> ready_;
};

}  // namespace brinovex
