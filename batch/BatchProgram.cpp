#include "batch/BatchProgram.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "table/AssemblageTable.h"
#include "batch/HomogenizationFigures.h"
#include "table/BatchRunner.h"
#include "table/CsvWriter.h"
#include "table/InclusionReader.h"
#include "table/IsochoreTable.h"
#include "batch/OutputFile.h"
#include "batch/PressureTemperaturePlot.h"
#include "table/ResultTable.h"
#include "batch/TemporaryFiles.h"

namespace brinovex {

namespace {

int reportFileProblem(std::ostream& err, const std::string& path, const std::string& what) {
    err << "brinovex_batch: " << path << ": " << what << "\n";
    return BatchProgram::fileProblem;
}

std::string reason(const char* otherwise) {
    return errno != 0 ? std::strerror(errno) : otherwise;
}

// Two names of one file: the same file where both exist (device and inode, which also
// sees through symbolic and hard links), or the same path once every link in it is resolved.
// A character device (/dev/null, a terminal) holds no file to protect.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino &&
               !S_ISCHR(first.st_mode);
    }
    std::error_code ignored;
    namespace fs = std::filesystem;
    const auto canonicalA = fs::weakly_canonical(fs::absolute(a, ignored), ignored);
    const auto canonicalB = fs::weakly_canonical(fs::absolute(b, ignored), ignored);
    return canonicalA == canonicalB;
}

// Lines of a file: the rows of the table, near enough for a progress bar (a quoted line
// break or a blank line makes it a little more).
std::size_t linesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string chunk(1 << 16, '\0');
    std::size_t lines = 0;
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        lines += static_cast<std::size_t>(
            std::count(chunk.data(), chunk.data() + in.gcount(), '\n'));
    }
    return lines;
}

// "A and B" where two of the paths name one file; empty where every path is a file of its own.
std::string twoNamesOfOneFile(const BatchProgram::Options& options) {
    std::vector<std::string> paths;
    if (options.input != "-") paths.push_back(options.input);
    for (const std::string* output :
         {&options.results, &options.isochores, &options.assemblages, &options.plot}) {
        if (!output->empty()) paths.push_back(*output);
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (sameFile(paths[i], paths[j])) return paths[j] + " and " + paths[i];
        }
    }
    return "";
}

// A bar that fills with the share of the rows done, once the run has taken a second; the
// count of rows alone where the input's length is not known (standard input).
class Progress {
  public:
    Progress(std::ostream& err, bool shown, std::size_t expectedRows)
        : err_(err), shown_(shown), expectedRows_(expectedRows) {}

    // Every row read; the plot being drawn, `done` of `all` isochores prepared.
    void drawing(std::size_t rows, std::size_t done, std::size_t all) {
        plot_ = "; drawing the plot: " + std::to_string(done) + " of " + std::to_string(all) +
                " isochores";
        update(rows, true);
    }

    void update(std::size_t rows, bool allRead = false) {
        if (!shown_) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - start_ < std::chrono::seconds(1) || now - last_ < std::chrono::milliseconds(200)) {
            return;
        }
        last_ = now;
        std::string line = "\r";
        if (expectedRows_ > 0) {
            const double share = allRead ? 1.0 : std::min(0.99, double(rows) / double(expectedRows_));
            const int width = 40;
            const int filled = static_cast<int>(share * width);
            line += "[" + std::string(filled, '#') + std::string(width - filled, ' ') + "] " +
                    std::to_string(static_cast<int>(share * 100)) + "% ";
        }
        line += std::to_string(rows) + " rows" + plot_;
        err_ << line << "\033[K" << std::flush;
        drawn_ = true;
    }

    void clear() {
        if (drawn_) err_ << "\r\033[K" << std::flush;
        drawn_ = false;
    }

  private:
    std::ostream& err_;
    bool shown_;
    std::size_t expectedRows_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_{};
    bool drawn_ = false;
    std::string plot_;
};

// The standard deviation of a row's homogenization temperature, °C: of the halite
// dissolution where the halite dissolves last; NaN where none is given.
double thDeviation(const Measurement& m) {
    const bool haliteLast = m.type == Measurement::Type::threePhase &&
                            m.haliteDissolution > m.homogenization;
    const double sd = haliteLast ? m.haliteDissolutionSd : m.homogenizationSd;
    return sd > 0.0 ? sd : HomogenizationFigures::nan;
}

struct Counts {
    std::size_t rows = 0, ok = 0, refused = 0, errors = 0;
    std::map<InclusionOutcome::Reason, std::size_t> reasons;  // refused rows by their reason
};

// The refusals in a few words each, for the summary line.
const char* shortReason(InclusionOutcome::Reason reason) {
    using Reason = InclusionOutcome::Reason;
    switch (reason) {
        case Reason::none: break;
        case Reason::vapourBelowCriticalTemperature:
            return "homogenizing to the vapour below the critical temperature of water";
        case Reason::vapourAboveCriticalSalinity: return "too salty to homogenize to the vapour";
        case Reason::liquidBelowCriticalSalinity: return "too dilute to homogenize to the liquid";
        case Reason::belowTriplePoint: return "bubble vanishing below 0.01 C";
        case Reason::haliteOrder: return "temperatures in the wrong order";
        case Reason::noHomogenizationPressure: return "no homogenization pressure up to 5000 bar";
        case Reason::notFinite: return "no finite result";
        case Reason::iceBelowEutectic: return "tm_ice below the eutectic";
        case Reason::hydrohaliteOutsideLiquidus: return "tm_hydrohalite outside -21.2 to 0.1 C";
        case Reason::liquidAboveHaliteSaturation: return "halite-saturated at th";
        case Reason::vapourBelowBranch: return "too dilute to homogenize to the vapour";
        case Reason::noSurfacePressure: return "no vapour-liquid surface at th";
        case Reason::aboveHaliteMelting: return "halite above its melting temperature";
        case Reason::ternaryMeltings: return "meltings without an H2O-NaCl-CaCl2 composition";
        case Reason::noStateOfVapourFraction: return "no inclusion of that vapour fraction";
    }
    return "other";
}

std::string summary(const Counts& counts, const std::vector<std::string>& written) {
    std::string line = "brinovex_batch: " + std::to_string(counts.rows) +
                       (counts.rows == 1 ? " row read, " : " rows read, ") +
                       std::to_string(counts.ok) + " ok, " + std::to_string(counts.refused) +
                       " refused";
    if (!counts.reasons.empty()) {
        std::string reasons;
        for (const auto& [reason, n] : counts.reasons) {
            reasons += (reasons.empty() ? "" : ", ") + std::to_string(n) + " " + shortReason(reason);
        }
        line += " (" + reasons + ")";
    }
    line += ", " + std::to_string(counts.errors) + " with errors";
    if (written.empty()) return line + "\n";
    line += "; written:";
    for (const std::string& file : written) line += " " + file;
    return line + "\n";
}

}  // namespace

int BatchProgram::run(const Options& options, std::istream& in, std::ostream& out,
                      std::ostream& err) {
    // Nothing is written over the input or over another output.
    const std::string twice = twoNamesOfOneFile(options);
    if (!twice.empty()) {
        err << "brinovex_batch: " << twice << " name the same file; nothing was written\n";
        return fileProblem;
    }

    std::ifstream file;
    std::size_t expectedRows = 0;
    if (options.input != "-") {
        errno = 0;
        file.open(options.input, std::ios::binary);
        if (!file) return reportFileProblem(err, options.input, reason("cannot be read"));
        struct stat status {};
        if (options.progress && stat(options.input.c_str(), &status) == 0 &&
            S_ISREG(status.st_mode)) {
            expectedRows = linesOf(options.input);
        }
    }
    const std::string inputName = options.input == "-" ? "standard input" : options.input;
    InclusionReader reader(options.input == "-" ? in : file);
    std::string problem;
    reader.setPressureUnit(options.format.pressureUnit);
    reader.setMonteCarlo(options.monteCarloDraws, options.seed);
    reader.setSystem(options.system);
    reader.setRoomTemperature(options.roomTemperature, options.phaseVolumes);
    if (!reader.readHeader(problem)) return reportFileProblem(err, inputName, problem);
    if (!options.group.empty() && !reader.groupBy(options.group, problem)) {
        return reportFileProblem(err, inputName, problem);
    }
    const bool trapping = reader.hasTrapping();
    const bool melting = reader.hasMelting();
    const bool monteCarlo = options.monteCarloDraws > 0;
    const bool ternary = reader.hasTernary();
    const bool vapour = reader.hasVapour();
    if (!reader.idNote().empty()) err << "brinovex_batch: " << reader.idNote() << "\n";
    const std::vector<std::string> unused = reader.unusedColumns();
    if (!unused.empty()) {
        err << "brinovex_batch: columns not used:";
        for (std::size_t i = 0; i < unused.size(); ++i) err << (i == 0 ? " " : ", ") << unused[i];
        err << "\n";
    }

    if (!options.plot.empty() && !PressureTemperaturePlot::knownFormat(options.plot)) {
        return reportFileProblem(err, options.plot, PressureTemperaturePlot::formats);
    }
    TemporaryFiles::removeOnSignals();
    OutputFile results, isochores, assemblageFile, plot;
    const std::pair<OutputFile*, const std::string*> outputs[] = {
        {&results, &options.results},
        {&isochores, &options.isochores},
        {&assemblageFile, &options.assemblages},
        {&plot, &options.plot}};
    for (const auto& [output, path] : outputs) {
        if (!path->empty() && !output->open(*path)) {
            return reportFileProblem(err, *path, output->problem());
        }
    }

    const TableFormat& format = options.format;
    // A spreadsheet reads a text as UTF-8 (the ± and ° of the warnings) by its byte-order mark.
    const std::string start = format.decimalComma ? "\xEF\xBB\xBF" : "";
    std::string text = start;
    CsvWriter::append(
        text,
        ResultTable::header(reader.passThroughNames(), trapping, melting, format.pressureUnit,
                            ternary, monteCarlo, vapour, options.phaseVolumes),
        format.separator);
    std::string standardOutputProblem;
    const auto writeResults = [&](std::string_view piece) {
        if (!options.results.empty()) return results.write(piece);
        errno = 0;
        if (out << piece) return true;
        if (standardOutputProblem.empty()) standardOutputProblem = reason("write failed");
        return false;
    };
    writeResults(text);
    if (!options.isochores.empty()) {
        text = start;
        IsochoreTable::appendHeader(text, format, trapping);
        isochores.write(text);
    }

    std::vector<PressureTemperaturePlot::Line> lines;
    std::vector<HomogenizationFigures::Point> inclusions;  // for the figures of Th and salinity
    const bool isochorePlot = options.plotKind == Options::PlotKind::pressureTemperature;
    std::vector<Assemblage> assemblages;
    std::map<std::string, std::size_t> groups;  // group -> its place in assemblages
    Counts counts;
    Progress progress(err, options.progress, expectedRows);
    const bool withIsochores = !options.isochores.empty() || (!options.plot.empty() && isochorePlot);
    const BatchRunner::Workers workers = BatchRunner::stream(
        [&reader](InclusionTable::Row& row) { return reader.next(row); },
        // The result record and the isochore rows.
        [&](const InclusionTable::Row& row, const RowResult& result) {
            BatchRunner::Texts texts(2);
            CsvWriter::append(texts[0],
                              ResultTable::record(row, result, format, trapping, melting, ternary,
                                                  monteCarlo, vapour, options.phaseVolumes),
                              format.separator);
            if (!options.isochores.empty()) {
                IsochoreTable::appendRows(texts[1], row, result, format, trapping);
            }
            return texts;
        },
        [&](const InclusionTable::Row& row, const RowResult& result,
            const BatchRunner::Texts& texts) {
            ++counts.rows;
            const auto [group, first] = groups.emplace(row.group, assemblages.size());
            if (first) {
                assemblages.emplace_back();
                assemblages.back().name = row.group;
            }
            Assemblage& assemblage = assemblages[group->second];
            const InclusionResult& r = result.outcome.inclusion;
            if (!row.error.empty()) {
                ++counts.errors;
                assemblage.addError();
            } else {
                if (result.outcome.ok) {
                    ++counts.ok;
                } else {
                    ++counts.refused;
                    ++counts.reasons[result.outcome.reason];
                }
                assemblage.addMember(row.measurement, result.outcome,
                                     result.trappingPressure.value);
            }
            if (!writeResults(texts[0])) return false;
            if (!options.isochores.empty() && !isochores.write(texts[1])) return false;
            if (!options.plot.empty() && isochorePlot && !result.isochore.empty()) {
                lines.push_back({row.id, row.group, result.isochore, result.trappingPoints});
            }
            if (!options.plot.empty() && !isochorePlot && result.outcome.ok) {
                inclusions.push_back({row.id, row.group, r.t, thDeviation(row.measurement),
                                      r.wt, result.spread.propagated ? result.spread.salinity
                                                                     : HomogenizationFigures::nan});
            }
            progress.update(counts.rows);
            return true;
        },
        options.threads, withIsochores);
    progress.clear();
    if (workers.started < options.threads) {
        err << "brinovex_batch: " << workers.started << " of " << options.threads
            << " worker threads started (" << workers.problem << ")\n";
    }
    if (reader.failed()) return reportFileProblem(err, inputName, "cannot be read further");
    errno = 0;
    if (options.results.empty() && !out.flush() && standardOutputProblem.empty()) {
        standardOutputProblem = reason("write failed");
    }
    if (!standardOutputProblem.empty()) {
        return reportFileProblem(err, "standard output", standardOutputProblem);
    }
    if (!options.results.empty() && !results.finish()) {
        return reportFileProblem(err, options.results, results.problem());
    }
    if (!options.isochores.empty() && !isochores.finish()) {
        return reportFileProblem(err, options.isochores, isochores.problem());
    }
    if (!options.assemblages.empty()) {
        const std::string table =
            start + AssemblageTable::text(options.group, assemblages, options.maxThRange, format,
                                          options.maxBoilingGap);
        if (!assemblageFile.write(table) || !assemblageFile.finish()) {
            return reportFileProblem(err, options.assemblages, assemblageFile.problem());
        }
    }
    if (!options.plot.empty()) {
        PressureTemperaturePlot::Options plotOptions = options.plotOptions;
        plotOptions.grouped = !options.group.empty();
        for (const Assemblage& assemblage : assemblages) {
            const Assemblage::Boiling boiling = assemblage.boiling(options.maxBoilingGap);
            if (plotOptions.grouped && boiling.recorded) {
                plotOptions.boiling.push_back(
                    {assemblage.name, boiling.temperature, boiling.pressure});
            }
        }
        plotOptions.pressureUnit = format.pressureUnit;
        HomogenizationFigures::Options figureOptions{plotOptions.title, plotOptions.grouped};
        const std::string image =
            options.plotKind == Options::PlotKind::thSalinity
                ? HomogenizationFigures::thSalinity(options.plot, inclusions, figureOptions)
            : options.plotKind == Options::PlotKind::thHistogram
                ? HomogenizationFigures::thHistogram(options.plot, inclusions, figureOptions)
                : PressureTemperaturePlot::image(
                      options.plot, lines, plotOptions, [&](std::size_t done, std::size_t all) {
                          progress.drawing(counts.rows, done, all);
                      });
        progress.clear();
        if (image.empty()) return reportFileProblem(err, options.plot, "the plot could not be drawn");
        if (!plot.write(image) || !plot.finish()) {
            return reportFileProblem(err, options.plot, plot.problem());
        }
    }

    // Every output complete: now into place.
    std::vector<std::string> written;
    for (const auto& [output, path] : outputs) {
        if (path->empty()) continue;
        if (!output->commit()) return reportFileProblem(err, *path, output->problem());
        written.push_back(*path);
    }
    err << summary(counts, written);
    return counts.ok == counts.rows ? allOk : someRowNotOk;
}

}  // namespace brinovex
