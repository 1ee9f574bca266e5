#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "api/MonteCarlo.h"
#include "api/PressureUnit.h"
#include "table/CellNumber.h"
#include "table/CsvReader.h"
#include "table/HeadingUnit.h"
#include "table/InclusionTable.h"
#include "table/SeenIds.h"

namespace brinovex {

// Reads the table of inclusions row by row, as a spreadsheet or a script exports it.
// A header name is read in any letter case, with blanks, underscores, hyphens and points
// ignored and a unit after it in parentheses or brackets read as what it says (`Th (°C)`,
// `TmIce [C]`, `th (K)`, `trap_p (MPa)`; HeadingUnit), under its name or a common spelling
// (columns()). No column is required. The id is the column `id`, or else the heading that
// names the inclusion most specifically of those papers write (`Incl. no.`, `FI`, `No.`, `#`,
// `Sample`), or else the row's number, 1, 2, ... (idNote() says which where it is not plain).
// Without a `type` column a row with a halite temperature is LVH and every other row LV;
// without a `mode` column an LV inclusion homogenizes to the liquid, which its warnings say.
// An optional input that cannot be read (a trapping estimate written as a range, a standard
// deviation "0.5 (2σ)") costs that input only: the row is computed without it and its
// warnings name the column, quote the cell and say why. Where the
// separator is a semicolon or a tab, a number may have a decimal comma (185,5); elsewhere a
// comma in a number is read as CellNumber says. Rows whose
// cells are all empty hold no inclusion and are skipped, as blank lines are.
class InclusionReader {
  public:
    struct Column {
        const char* name;                  // as the results table writes it
        std::vector<const char*> aliases;  // other spellings read as this column
        const char* meaning;
    };
    static const std::vector<Column>& columns();

    // The most columns a header may have (after empty names at its end, which spreadsheets
    // export, are dropped): a table of inclusions has a few dozen, and every one is repeated
    // in the results.
    static constexpr std::size_t maxColumns = 10000;

    // A table read from a text.
    explicit InclusionReader(std::istream& in);
    // A table handed over as records already split into fields (a data frame's cells), by
    // readHeader(names, ...) and read().
    InclusionReader() = default;

    // False, with the reason, when the text is no table of inclusions at all: unreadable,
    // without a header, with a column named twice or with more than maxColumns columns.
    bool readHeader(std::string& problem);
    // The same for a header handed over; a comma in a number is then read as `comma` says.
    bool readHeader(CsvReader::Record names, CellNumber::Comma comma, std::string& problem);
    const std::vector<std::string>& passThroughNames() const { return passThroughNames_; }
    // Where the carried columns and the id stand in the header.
    const std::vector<std::size_t>& passThroughColumns() const { return passThroughColumns_; }
    // Where the id stands in the header; nothing where the rows are numbered.
    std::optional<std::size_t> idColumn() const {
        const auto id = columns_.find("id");
        return id == columns_.end() ? std::nullopt : std::optional<std::size_t>(id->second);
    }
    // Once for the run, where the id is not plainly the column id: "no id column: the rows
    // are numbered 1, 2, ... as their ids", or the heading read as the id where several could
    // name an inclusion; empty otherwise.
    const std::string& idNote() const { return idNote_; }
    // The table has a column trap_t or trap_p.
    bool hasTrapping() const { return columns_.count("trap_t") + columns_.count("trap_p") > 0; }
    // The table has a column tm_hydrohalite, tm_hydrohalite_sd or te.
    bool hasMelting() const;
    // The table has a column system, na_ca or na_ca_sd, or its rows are H2O-NaCl-CaCl2 by
    // default.
    bool hasTernary() const;
    // The salts of a row without a system column (H2O-NaCl unless set).
    void setSystem(Measurement::System system) { system_ = system; }
    // The system as the results table repeats it: "H2O-NaCl" or "H2O-NaCl-CaCl2".
    static const char* systemName(Measurement::System system) {
        return system == Measurement::System::h2oNaClCaCl2 ? "H2O-NaCl-CaCl2" : "H2O-NaCl";
    }
    // The table has a column vapour_vol_pct or vapour_vol_pct_sd.
    bool hasVapour() const {
        return columns_.count("vapour_vol_pct") + columns_.count("vapour_vol_pct_sd") > 0;
    }
    // The room temperature (°C) at which every row's vapour percentage was estimated and its
    // volume fractions are given (20 °C unless set); with `fractions`, each row asks for them.
    void setRoomTemperature(double t, bool fractions) {
        roomTemperature_ = t;
        phaseVolumes_ = fractions;
    }
    // The carried columns, each as the header writes it, with the nearest column read where
    // the name is close to one ("Th_mod (close to mode)"); the group column is used.
    std::vector<std::string> unusedColumns() const;
    // After the header: rows are grouped by the column of this name (read as header names
    // are); false, with the reason, where the header has no such column.
    bool groupBy(const std::string& name, std::string& problem);
    // The unit of the trapping pressures read (bar unless set).
    void setPressureUnit(PressureUnit unit) { pressureUnit_ = unit; }
    // Every row read carries the run's Monte Carlo uncertainty: draws (0: none) and seed.
    void setMonteCarlo(int draws, std::uint64_t seed) {
        monteCarloDraws_ = draws;
        monteCarloSeed_ = seed;
    }

    // The next row; false at the end of the table or when the text cannot be read further
    // (failed()).
    bool next(InclusionTable::Row& row);
    bool failed() const { return csv_ && csv_->failed(); }
    // One record as a row of the table, whatever it holds: a record whose fields are all
    // empty becomes a row that says so (next() skips those, as blank lines).
    void read(const CsvReader::Entry& entry, InclusionTable::Row& row);

  private:
    std::optional<CsvReader> csv_;
    CellNumber::Comma comma_ = CellNumber::Comma::undecided;
    std::map<std::string, HeadingUnit> units_;  // read column name -> its heading's unit
    PressureUnit pressureUnit_;
    int monteCarloDraws_ = 0;
    std::uint64_t monteCarloSeed_ = MonteCarlo::defaultSeed;
    Measurement::System system_ = Measurement::System::h2oNaCl;
    double roomTemperature_ = 20.0;
    bool phaseVolumes_ = false;
    std::size_t headerSize_ = 0;
    std::map<std::string, std::size_t> columns_;  // read column name -> position
    std::vector<std::size_t> passThroughColumns_;
    std::vector<std::string> passThroughNames_;
    std::vector<std::string> headerNames_;
    std::optional<std::size_t> groupColumn_;
    std::string idNote_;
    std::size_t rowsRead_ = 0;  // the number of the last row read, without blank rows
    SeenIds seenIds_;
};

}  // namespace brinovex
