// brinovex_batch: many fluid inclusions from a CSV table at once.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "api/NumberFormat.h"
#include "api/PressureUnit.h"
#include "batch/BatchProgram.h"
#include "table/InclusionReader.h"
#include "batch/PressureTemperaturePlot.h"
#include "calculator/InclusionResult.h"
#include "brinovex/ProjectVersion.h"

namespace {

// Every column the table may have, with the other spellings read as it.
std::string columnList() {
    std::string text =
        "Columns of INPUT (any order; names in any letter case, with blanks, _ - . ignored\n"
        "and a unit in () or [] after them dropped; every other column is carried along):\n";
    for (const brinovex::InclusionReader::Column& column : brinovex::InclusionReader::columns()) {
        text += "  " + std::string(column.name);
        if (!column.aliases.empty()) {
            text += " (also";
            for (const char* alias : column.aliases) text += " " + std::string(alias);
            text += ")";
        }
        text += "\n      " + std::string(column.meaning) + "\n";
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    using brinovex::BatchProgram;
    CLI::App app{
        "Salinity, bulk density, homogenization pressure and isochore of many H2O-NaCl fluid\n"
        "inclusions at once, from a CSV table with one inclusion per row.",
        "brinovex_batch"};
    app.set_version_flag("--version", "brinovex_batch " + std::string(brinovex::projectVersion));

    BatchProgram::Options options;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned mostThreads = std::max(64u, 4 * cores);
    options.threads = cores;
    app.add_option("INPUT.csv", options.input,
                   "table of inclusions, comma-, semicolon- or tab-separated; - reads standard "
                   "input")
        ->required();
    app.add_option("-o,--output", options.results, "results table (standard output when not given)")
        ->type_name("RESULTS.csv");
    app.add_option("--isochores", options.isochores, "isochores as one table id,T_C,P_bar")
        ->type_name("ISOCHORES.csv");
    app.add_option("--plot", options.plot, "pressure-temperature plot of the isochores")
        ->type_name("PLOT.png|PLOT.svg|PLOT.pdf")
        ->check(CLI::Validator(
            [](const std::string& path) {
                return brinovex::PressureTemperaturePlot::knownFormat(path)
                           ? std::string()
                           : brinovex::PressureTemperaturePlot::formats;
            },
            "", "plot format"));
    std::string plotKind = "pt";
    app.add_option("--plot-kind", plotKind,
                   "what the plot shows: pt, the isochores in pressure and temperature (the "
                   "default); th-salinity, homogenization temperature against salinity with error "
                   "bars and the halite-saturation and critical curves; th-histogram, histograms "
                   "of the homogenization temperatures, the groups stacked")
        ->type_name("pt|th-salinity|th-histogram")
        ->check(CLI::IsMember({"pt", "th-salinity", "th-histogram"}));
    brinovex::PressureTemperaturePlot::Options& plot = options.plotOptions;
    std::vector<double> tRange, pRange;
    app.add_option("--t-range", tRange, "temperature axis of the plot, °C (default: from the "
                                        "isochores to 1000)")
        ->type_name("LOW,HIGH")
        ->delimiter(',')
        ->expected(2);
    app.add_option("--p-range", pRange, "pressure axis of the plot, in the unit of "
                                        "--pressure-unit (default: from 0 to above the highest "
                                        "isochore)")
        ->type_name("LOW,HIGH")
        ->delimiter(',')
        ->expected(2);
    app.add_option("--title", plot.title, "title of the plot (default: the number of isochores)")
        ->type_name("TEXT");
    CLI::Option* group =
        app.add_option("--group", options.group,
                       "the column whose values group the rows into assemblages (fia, sample); "
                       "one colour per group in the plot")
            ->type_name("COLUMN");
    app.add_option("--assemblages", options.assemblages,
                   "one row per group: counts, statistics of Th, salinity, density, homogenization "
                   "and trapping pressure, and the Th consistency flag")
        ->type_name("ASSEMBLAGES.csv")
        ->needs(group);
    const CLI::Validator degrees(
        [](const std::string& text) {
            double value = 0.0;
            return CLI::detail::lexical_cast(text, value) && std::isfinite(value) && value >= 0.0
                       ? std::string()
                       : "DEGREES must be a finite number, 0 or more: " + text;
        },
        "", "degrees");
    app.add_option("--max-th-range", options.maxThRange,
                   "widest range of Th (°C) within which an assemblage counts as consistent "
                   "(default 15)")
        ->check(degrees)
        ->type_name("DEGREES");
    app.add_option("--boiling-th-gap", options.maxBoilingGap,
                   "widest difference (°C) between the Th of a liquid- and a vapour-homogenizing "
                   "inclusion of one assemblage that records boiling (default: within two "
                   "standard deviations of their difference, from th_sd)")
        ->check(degrees)
        ->type_name("DEGREES");
    app.add_option("--monte-carlo", options.monteCarloDraws,
                   "Monte Carlo uncertainty: draw each row's measurements N times from their "
                   "standard deviations and give the 2.5 %, 50 % and 97.5 % points of its answers")
        ->check(CLI::Range(1, brinovex::BatchProgram::mostDraws))
        ->type_name("N");
    app.add_option("--seed", options.seed,
                   "seed of the Monte Carlo draws; the same seed gives the same digits "
                   "(default 1)")
        ->type_name("S");
    app.add_option("--threads", options.threads,
                   "worker threads, 1 to 4 per core, at least 64 (here 1 to " +
                       std::to_string(mostThreads) + "); default: one per core")
        ->check(CLI::Range(1u, mostThreads))
        ->type_name("N");
    // An option's text checked by what reads it: an error naming what it must be otherwise.
    const auto readBy = [](auto read, const std::string& mustBe, const std::string& name) {
        return CLI::Validator(
            [=](const std::string& text) { return read(text) ? std::string() : mustBe + text; }, "",
            name);
    };
    std::string digits;
    app.add_option("--digits", digits,
                   "significant digits of every computed number, 1 to 17, or all for every digit "
                   "a double carries (default: 6, standard deviations 2)")
        ->check(readBy(brinovex::NumberFormat::digitsAsked, "N must be 1 to 17 or all: ", "digits"))
        ->type_name("N|all");
    std::string pressureUnit;
    app.add_option("--pressure-unit", pressureUnit,
                   "unit of the pressures written and of trap_p read: bar (the default), MPa or "
                   "kbar; the columns name it (ph_mpa, P_MPa)")
        ->check(readBy(brinovex::PressureUnit::named, "UNIT must be bar, MPa or kbar: ", "unit"))
        ->type_name("UNIT");
    std::string system;
    app.add_option("--system", system,
                   "the salts of the brines: h2o-nacl (the default) or h2o-nacl-cacl2, whose ice "
                   "and hydrohalite meltings give NaCl, CaCl2 and their total (a system column "
                   "sets it row by row)")
        ->check(CLI::IsMember({"h2o-nacl", "h2o-nacl-cacl2"}, CLI::ignore_case))
        ->type_name("SYSTEM");
    CLI::Option* room =
        app.add_option("--room-temperature", options.roomTemperature,
                       "give every row's volume fractions at T °C, as seen under the microscope: "
                       "vapour_vol_pct, liquid_vol_pct, halite_vol_pct, degree_of_fill; also the "
                       "temperature at which a vapour_vol_pct column was estimated (default 20)")
            ->check(CLI::Range(brinovex::InclusionResult::absoluteZero, 1.0e4))
            ->type_name("T");
    bool excel = false;
    app.add_flag("--excel", excel,
                 "tables for a European spreadsheet: semicolons, decimal commas, UTF-8 mark");
    app.footer(
        columnList() +
        "\nExit status: 0 when every row is ok, 1 when a row is refused or cannot be read,\n"
        "2 when a file cannot be read or written, when two paths name one file, or when the\n"
        "arguments are wrong; an output file is replaced only when the whole run succeeds.\n"
        "See man brinovex_batch for the columns of every table.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : BatchProgram::fileProblem;
    }
    for (const auto& [range, low, high, name] :
         {std::tuple{&tRange, &plot.tLow, &plot.tHigh, "--t-range"},
          std::tuple{&pRange, &plot.pLow, &plot.pHigh, "--p-range"}}) {
        if (range->empty()) continue;
        if (!brinovex::PressureTemperaturePlot::drawableRange((*range)[0], (*range)[1])) {
            std::cerr << "brinovex_batch: " << name << ": "
                      << brinovex::PressureTemperaturePlot::narrowRange << "\n";
            return BatchProgram::fileProblem;
        }
        *low = (*range)[0];
        *high = (*range)[1];
    }
    // "-" is standard output, where the results table goes; the other tables need a file
    // (./- names a file called -).
    if (options.results == "-") options.results.clear();
    for (const auto& [path, name] : {std::pair{&options.isochores, "--isochores"},
                                     std::pair{&options.assemblages, "--assemblages"},
                                     std::pair{&options.plot, "--plot"}}) {
        if (*path != "-") continue;
        std::cerr << "brinovex_batch: " << name
                  << " -: standard output holds the results table; name a file for this one "
                     "(./- for a file named -)\n";
        return BatchProgram::fileProblem;
    }
    if (excel) {
        options.format.separator = ';';
        options.format.decimalComma = true;
    }
    if (!digits.empty()) options.format.setDigits(*brinovex::NumberFormat::digitsAsked(digits));
    if (!pressureUnit.empty()) options.format.pressureUnit = *brinovex::PressureUnit::named(pressureUnit);
    options.phaseVolumes = room->count() > 0;
    if (system == "h2o-nacl-cacl2") options.system = brinovex::Measurement::System::h2oNaClCaCl2;
    using PlotKind = brinovex::BatchProgram::Options::PlotKind;
    options.plotKind = plotKind == "th-salinity"    ? PlotKind::thSalinity
                       : plotKind == "th-histogram" ? PlotKind::thHistogram
                                                    : PlotKind::pressureTemperature;
    // The ranges are the axes of the isochores' plot; the figures of Th choose their own.
    if (options.plotKind != PlotKind::pressureTemperature && (!tRange.empty() || !pRange.empty())) {
        std::cerr << "brinovex_batch: --t-range and --p-range set the axes of --plot-kind pt only, "
                     "not of "
                  << plotKind << "\n";
        return BatchProgram::fileProblem;
    }
    options.progress = isatty(STDERR_FILENO) != 0;
    return BatchProgram::run(options, std::cin, std::cout, std::cerr);
}
