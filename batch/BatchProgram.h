#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "api/Assemblage.h"
#include "api/MonteCarlo.h"
#include "api/Measurement.h"
#include "batch/PressureTemperaturePlot.h"
#include "table/TableFormat.h"

namespace brinovex {

// The batch front end as a whole, after its arguments are parsed: reads the table of
// inclusions, computes every row, and streams the results table (to `out` without a results
// file) and the isochore table as the rows complete, then writes the assemblages (the rows
// grouped by a column) and draws the plot. Each output file
// is replaced only when the whole run has succeeded. Problems with files, the progress and
// the closing summary go to `err`.
class BatchProgram {
  public:
    // Exit statuses.
    static constexpr int allOk = 0;
    static constexpr int someRowNotOk = 1;  // a row refused or unreadable
    static constexpr int fileProblem = 2;   // a file cannot be read or written

    // The most Monte Carlo draws of one row: a million take about half a minute per row.
    static constexpr int mostDraws = 1000000;

    struct Options {
        std::string input;      // "-": standard input
        std::string results;    // empty: standard output
        std::string isochores;  // empty: none
        std::string plot;       // empty: none
        // What the plot shows: the isochores in pressure and temperature, homogenization
        // temperature against salinity, or histograms of the homogenization temperatures.
        enum class PlotKind { pressureTemperature, thSalinity, thHistogram };
        PlotKind plotKind = PlotKind::pressureTemperature;
        std::string group;        // the column whose values group the rows; empty: none
        std::string assemblages;  // one row per group; empty: none
        double maxThRange = Assemblage::defaultMaxThRange;  // °C
        // °C: a liquid's and a vapour's Th this close record boiling; NaN: within their th_sd
        double maxBoilingGap = Assemblage::nan;
        PressureTemperaturePlot::Options plotOptions;
        unsigned threads = 1;
        int monteCarloDraws = 0;  // Monte Carlo uncertainty of each row; 0: none
        std::uint64_t seed = MonteCarlo::defaultSeed;
        TableFormat format;
        // The salts of a row without a system column.
        Measurement::System system = Measurement::System::h2oNaCl;
        bool progress = false;  // a progress bar on `err` (a terminal) for a long run
        // °C: where a vapour_vol_pct column was estimated, and with phaseVolumes where every
        // row's volume fractions are given.
        double roomTemperature = 20.0;
        bool phaseVolumes = false;
    };

    static int run(const Options& options, std::istream& in, std::ostream& out,
                   std::ostream& err);
};

}  // namespace brinovex
