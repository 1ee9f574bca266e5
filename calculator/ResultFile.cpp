#include "calculator/ResultFile.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>

#include "calculator/Isochore.h"

namespace brinovex {

namespace {

// Longest %.6g text of a double: sign, six digits, point, exponent of up to three digits.
constexpr std::size_t rowNumberLength = 16;

char* generalNotation(char* first, double value) {
    return std::to_chars(first, first + rowNumberLength, value, std::chars_format::general, 6).ptr;
}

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
        // (printf's %.6g), formatted without the stream's locale machinery.
        char row[2 * rowNumberLength + 2];
        char* end = generalNotation(row, t);
        *end++ = '\t';
        end = generalNotation(end, p);
        *end++ = '\n';
        file.write(row, end - row);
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
