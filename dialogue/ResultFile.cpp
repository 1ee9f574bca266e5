#include "dialogue/ResultFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#define FMT_HEADER_ONLY
#include <fmt/compile.h>
#include <fmt/format.h>

#include "calculator/Isochore.h"

namespace brinovex {

namespace {

std::string failure(const std::string& name, int error) {
    const char* reason = error != 0 ? std::strerror(error) : "write error";
    return "Could not save the results to \"" + name + "\": " + reason + ".";
}

}  // namespace

bool ResultFile::write(std::ostream& file, InclusionModels& models, const InclusionResult& result,
                       Isochore::Ending& ending) {
    file.precision(6);
    file << "Inclusion data :\n"
         << "Temperature of total homogenization : " << result.t << " C\n"
         << "Pressure of total homogenization    : " << result.p << " bar\n"
         << "Salinity                            : " << result.wt << " wt.% NaCl eq.\n"
         << "Density                             : " << result.rho * 0.001 << " g/ccm\n"
         << "\nIsochore data :\n"
         << "T [C]\tP[bar]\n";
    // Rows go through the stream's buffer; a write that fails, here or when the file is closed,
    // still reports the save as failed.
    ending = Isochore::trace(models, result, [&file](double t, double p) {
        // Each row as the stream would write it, general notation with 6 significant digits
        // (printf's %.6g, as {fmt}'s g presentation writes it), formatted without the stream's
        // locale machinery.
        fmt::memory_buffer row;
        fmt::format_to(std::back_inserter(row), FMT_COMPILE("{:.6g}\t{:.6g}\n"), t, p);
        file.write(row.data(), static_cast<std::streamsize>(row.size()));
        return bool(file);
    });
    return bool(file);
}

std::string ResultFile::save(const std::string& name, InclusionModels& models,
                             const InclusionResult& result, Isochore::Ending& ending) {
    if (name.size() > longestName) {
        return "The file name is longer than " + std::to_string(longestName) +
               " characters; nothing was saved.";
    }
    errno = 0;
    std::ofstream file(name, std::ios::out | std::ios::trunc);
    if (!file) return failure(name, errno);
    errno = 0;
    if (!write(file, models, result, ending)) return failure(name, errno);
    file.close();
    if (!file) return failure(name, errno);
    return "";
}

}  // namespace brinovex
