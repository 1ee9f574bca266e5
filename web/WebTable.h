#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "api/Assemblage.h"
#include "api/Measurement.h"
#include "api/MonteCarlo.h"
#include "table/InclusionReader.h"
#include "table/TableFormat.h"

namespace brinovex {

// A table of inclusions in the page, read, computed and written as the batch front end
// streams it: a few rows at a time (so that the page can show its progress), each row's
// result record and isochore rows made into the batch's own text, byte for byte, and handed
// on at once. Nothing of a row is kept once it is handed on but its share of the assemblage
// statistics, so that memory is bounded by the table's text and the rows in flight, not by
// its results.
class WebTable {
  public:
    // Starts on the bytes of a table, rows grouped by the column `group` (none where empty):
    // {"problem": why the text is no table, or "", "header": [the results table's columns],
    // "columns": [the carried columns, which may group the rows]}.
    // The tables are written in `format`'s digits and pressure unit (a trap_p column is read in
    // that unit too); a row without a system column is of `system`. With a room temperature
    // (°C; NaN: none), every row's volume fractions there, and a vapour_vol_pct column read as
    // estimated there (else at 20 °C). A row without a host column is in `host`.
    std::string open(std::string bytes, const std::string& group, const TableFormat& format = {},
                     Measurement::System system = Measurement::System::h2oNaCl,
                     double roomTemperature = Measurement::notGiven,
                     Measurement::Host host = Measurement::Host::none);
    // Before open(): each row with the Monte Carlo uncertainty of this many draws from `seed`
    // (0: none), as --monte-carlo N --seed S; and the widest Th gap of a boiling assemblage
    // (NaN: two standard deviations of the difference), as --boiling-th-gap.
    void setMonteCarlo(int draws, std::uint64_t seed) {
        monteCarloDraws_ = draws;
        monteCarloSeed_ = seed;
    }
    void setBoilingGap(double degrees) { maxBoilingGap_ = degrees; }
    // The next rows, at most `most` and fewer where their text passes a megabyte: {"rows": [{"record": [the results table's fields],
    // "isochore": [°C, bar, °C, bar, ...]}], "done": true at the table's end}. The isochore
    // is thinned for drawing; its every row is in the isochore table's text.
    std::string step(std::size_t most);
    // The results and isochore tables' text made since last taken, the header first.
    std::string takeResults() { return std::exchange(results_, {}); }
    std::string takeIsochores() { return std::exchange(isochores_, {}); }
    // Once done, where the rows are grouped: {"csv": the batch's assemblage table,
    // "header": [...], "rows": [[...], ...], "boiling": [{"group", "t" °C, "p" bar}] for each
    // assemblage that records boiling, where the P-T diagram marks it}; null without grouping.
    std::string assemblages() const;

  private:
    // The table's bytes read in place, without a copy.
    class TextBuffer : public std::streambuf {
      public:
        explicit TextBuffer(std::string& text) {
            setg(text.data(), text.data(), text.data() + text.size());
        }
    };

    std::string text_;
    std::unique_ptr<TextBuffer> buffer_;
    std::unique_ptr<std::istream> stream_;
    std::unique_ptr<InclusionReader> reader_;
    bool trapping_ = false;
    bool melting_ = false;  // the table has hydrohalite or first-melting columns
    bool ternary_ = false;  // the table is of H2O-NaCl-CaCl2 brines, or has their columns
    bool vapour_ = false;        // the table has a vapour_vol_pct column
    bool phaseVolumes_ = false;  // every row's volume fractions at a room temperature
    bool host_ = false;     // the table has a host column, or its rows a host
    std::string group_;
    TableFormat format_;
    int monteCarloDraws_ = 0;
    std::uint64_t monteCarloSeed_ = MonteCarlo::defaultSeed;
    double maxBoilingGap_ = std::numeric_limits<double>::quiet_NaN();
    std::vector<Assemblage> assemblages_;
    std::map<std::string, std::size_t> groups_;  // group -> its place in assemblages_
    std::string results_;
    std::string isochores_;
};

}  // namespace brinovex
