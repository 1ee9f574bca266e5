#pragma once

#include <string>
#include <vector>

#include "batch/InclusionTable.h"
#include "batch/RowResult.h"

namespace brinovex {

// Pressure against temperature: every isochore of the table, labelled by its id at its end
// where the label does not cover another, with the critical curve of H2O-NaCl and the
// vapour + liquid + halite curve for orientation. Drawn by PLplot as a PNG or SVG image,
// chosen by the file's extension, in memory: the caller writes it where it belongs.
class PressureTemperaturePlot {
  public:
    struct Line {
        std::string id;
        std::vector<RowResult::IsochorePoint> points;
    };

    // True for a name ending in .png or .svg (any case).
    static bool knownFormat(const std::string& path);

    // The image's bytes, in the format of `path`'s extension; empty when PLplot drew nothing.
    static std::string image(const std::string& path, const std::vector<Line>& isochores);
};

}  // namespace brinovex
