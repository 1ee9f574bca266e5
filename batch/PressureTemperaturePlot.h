#pragma once

#include <string>
#include <vector>

#include "batch/InclusionTable.h"
#include "batch/RowResult.h"

namespace brinovex {

// Pressure against temperature: every isochore of the table, labelled by its id at its end
// where the label does not cover another, with the critical curve of H2O-NaCl and the
// vapour + liquid + halite curve for orientation. Drawn by PLplot into a PNG or SVG file,
// chosen by the file's extension.
class PressureTemperaturePlot {
  public:
    // True for a name ending in .png or .svg (any case).
    static bool knownFormat(const std::string& path);

    // Empty when the file was drawn; otherwise why not.
    static std::string draw(const std::string& path, const InclusionTable& table,
                            const std::vector<RowResult>& results);
};

}  // namespace brinovex
