#include "batch/BatchProgram.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include "batch/BatchRunner.h"
#include "batch/InclusionTable.h"
#include "batch/IsochoreTable.h"
#include "batch/PressureTemperaturePlot.h"
#include "batch/ResultTable.h"

namespace brinovex {

namespace {

int reportFileProblem(std::ostream& err, const std::string& path, const std::string& what) {
    err << "brinovex_batch: " << path << ": " << what << "\n";
    return BatchProgram::fileProblem;
}

std::string reason() {
    return errno != 0 ? std::strerror(errno) : "cannot be written";
}

// Opened before anything is computed, so that a long run does not end in an unwritable file.
std::unique_ptr<std::ofstream> openOutput(const std::string& path) {
    errno = 0;
    return std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
}

}  // namespace

int BatchProgram::run(const Options& options, std::ostream& out, std::ostream& err) {
    errno = 0;
    std::ifstream input(options.input, std::ios::binary);
    if (!input) return reportFileProblem(err, options.input, reason());
    InclusionTable table;
    std::string problem;
    if (!InclusionTable::read(input, table, problem)) {
        return reportFileProblem(err, options.input, problem);
    }

    std::unique_ptr<std::ofstream> results;
    std::unique_ptr<std::ofstream> isochores;
    if (!options.results.empty()) {
        results = openOutput(options.results);
        if (!*results) return reportFileProblem(err, options.results, reason());
    }
    if (!options.isochores.empty()) {
        isochores = openOutput(options.isochores);
        if (!*isochores) return reportFileProblem(err, options.isochores, reason());
    }
    if (!options.plot.empty() && !PressureTemperaturePlot::knownFormat(options.plot)) {
        return reportFileProblem(err, options.plot, "the plot is drawn as .png or .svg only");
    }

    const bool withIsochores = !options.isochores.empty() || !options.plot.empty();
    const std::vector<RowResult> rows =
        BatchRunner::run(table.rows, options.threads, withIsochores);

    std::ostream& resultStream = results ? *results : out;
    resultStream << ResultTable::text(table, rows) << std::flush;
    if (!resultStream) {
        return reportFileProblem(err, results ? options.results : "standard output",
                                 "write failed");
    }
    if (isochores) {
        *isochores << IsochoreTable::text(table, rows) << std::flush;
        if (!*isochores) return reportFileProblem(err, options.isochores, "write failed");
    }
    if (!options.plot.empty()) {
        problem = PressureTemperaturePlot::draw(options.plot, table, rows);
        if (!problem.empty()) return reportFileProblem(err, options.plot, problem);
    }

    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!table.rows[i].error.empty() || !rows[i].outcome.ok) return someRowNotOk;
    }
    return allOk;
}

}  // namespace brinovex
