#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "api/PressureUnit.h"
#include "table/RowResult.h"
#include "table/TableFormat.h"

namespace brinovex {

// Every number a measured inclusion gives, defined once: its name (a column of the results
// table, a field of Python's results, a key of the shell's JSON), its unit, the words the
// shell and the web page show it with, a line that says what it is, how it is read from a
// row's result and how it is written. The results table, the shell, Python and the web page
// all walk this list, so that an output has one name and one value everywhere; a new output
// is one entry here and the computation that fills it in RowResult.
class Outputs {
  public:
    // How a value is written.
    enum class Form {
        value,           // a computed value, to the table's digits
        place,           // a temperature that places the row (TableFormat::place)
        pressure,        // in bar, written in the run's unit, which ends its name
        spread,          // a standard deviation, to the table's digits for them
        pressureSpread,  // a pressure's standard deviation, in the run's unit
        count,           // a whole number
    };
    // Which rows have the column.
    enum class Group {
        result,              // every row
        trapping,            // rows of a table with trapping estimates (trap_t or trap_p)
        ternary,             // rows of a table of H2O-NaCl-CaCl2 brines
        monteCarlo,          // rows of a run with Monte Carlo uncertainty
        monteCarloTrapping,  // rows of such a run with trapping estimates
        phaseVolumes,        // rows of a run asking for the volume fractions at room temperature
    };
    struct Output {
        // The name; of a pressure, the name without its unit, which follows the pressure's own
        // stem: "ph" (ph_bar), "ph_sd" (ph_bar_sd), "ph_median" (ph_bar_median).
        const char* stem;
        Form form;
        Group group;
        // As a person reads it: the shell's label, the page's (capitalized); "{other}" stands
        // for the phase that would coexist at homogenization ("vapour" or "liquid").
        const char* label;
        const char* unit;         // "" for none; "bar" for a pressure, shown in the run's unit
        const char* description;  // one line, for the manual, the README and Python's help
        double (*value)(const RowResult&);  // NaN where the row has none
        const char* sdOf;  // a standard deviation: the stem of the value it belongs to; or ""
    };

    // Every output, in the order of the results table's columns.
    static const std::vector<Output>& all();
    // The output of that stem; std::out_of_range when there is none.
    static const Output& named(std::string_view stem);
    // The four numbers that say an inclusion in brief, in the order the shell heads its
    // answers and the web page shows its tables: salinity, density, Th and Ph.
    static const std::vector<const Output*>& summary();
    // The values in the order a person reads them, the shell's and the page's: the summary,
    // then every other output that is no standard deviation, in the order of the table.
    static const std::vector<const Output*>& shown();
    // Is it one of the summary's?
    static bool inSummary(const Output& output);
    // The standard deviation of an output, or null.
    static const Output* spreadOf(const Output& output);

    // The name in a run whose pressures are in `unit`: ph_bar, ph_mpa_sd, trap_t_c.
    static std::string name(const Output& output, PressureUnit unit);
    // The unit as shown in such a run: "MPa" for a pressure, "wt.% NaCl", "" for none.
    static std::string unitShown(const Output& output, PressureUnit unit);
    // The label for an inclusion that homogenizes to the liquid (`liquid`) or the vapour.
    static std::string label(const Output& output, bool liquid);
    // The label and the unit for one row: of an H2O-NaCl-CaCl2 brine the salinity is the
    // total, NaCl + CaCl2, at which density and pressures are those of H2O-NaCl (wt.% NaCl
    // equivalent).
    static std::string label(const Output& output, const RowResult& row);
    static std::string unitShown(const Output& output, PressureUnit unit, const RowResult& row);
    // The value in the run's unit (a pressure converted from bar); NaN where there is none.
    static double number(const Output& output, const RowResult& result, PressureUnit unit);
    // The value as the results table writes it; an empty field where there is none.
    static std::string field(const Output& output, const RowResult& result,
                             const TableFormat& format);
    // Is it a pressure or a pressure's standard deviation?
    static bool isPressure(const Output& output);
    // Does a table with trapping estimates (`trapping`), of H2O-NaCl-CaCl2 brines (`ternary`),
    // of a run with Monte Carlo uncertainty (`monteCarlo`), of a run with the volume fractions
    // at a room temperature (`phaseVolumes`) have this column?
    static bool inTable(const Output& output, bool trapping, bool ternary, bool monteCarlo,
                        bool phaseVolumes = false);

    // The two text columns that close every row of the results table.
    static constexpr const char* warnings = "warnings";
    static constexpr const char* status = "status";
};

}  // namespace brinovex
