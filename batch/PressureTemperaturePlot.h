#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "api/PressureUnit.h"
#include "table/RowResult.h"

namespace brinovex {

// Pressure against temperature, for a paper: every isochore of the table, each told apart by
// its colour and line style (or by its group's, with the groups in the legend), its
// homogenization point marked with a dot and its trapping points with a diamond, the trapping
// point of an assemblage that records boiling with a star in its group's colour, and labelled
// by its id beside the line where the label covers no other line, label or mark (a label
// that finds no such place is left out rather than set where it could be misread); with the
// critical curve of H2O-NaCl and the vapour + liquid + halite curve for orientation; an
// isochore corrected for its host beside the uncorrected one, drawn thin. Drawn
// by PLplot as a PNG, an SVG whose text is text, or a PDF, chosen by the file's extension, in
// memory: the caller writes it where it belongs.
class PressureTemperaturePlot {
  public:
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    static constexpr const char* formats = "the plot is drawn as .png, .svg or .pdf only";

    struct Line {
        std::string id;
        std::string group;  // empty without grouping
        std::vector<RowResult::IsochorePoint> points;
        std::vector<RowResult::TrappingPoint> trapping;
    };
    struct Options {
        std::string title;  // empty: the number of isochores, or the one inclusion's id
        double tLow = nan;  // °C, the temperature axis; NaN: from the isochores
        double tHigh = nan;
        double pLow = nan;  // in pressureUnit, the pressure axis; NaN: from the isochores
        double pHigh = nan;
        PressureUnit pressureUnit;  // of the pressure axis; the lines are given in bar
        bool grouped = false;  // one colour per group, with the groups in the legend
        // Where assemblages that record boiling were trapped: at their Th and Ph.
        struct Boiling {
            std::string group;
            double t;  // °C
            double p;  // bar
        };
        std::vector<Boiling> boiling;
    };

    // True for a name ending in .png, .svg or .pdf (any case).
    static bool knownFormat(const std::string& path);
    // An axis from `low` to `high` (°C or bar) can be drawn and labelled: both finite, and
    // at least a millionth of their size (and of one unit) apart, so that its ticks stand
    // apart in the digits of a double and of a label.
    static bool drawableRange(double low, double high);
    static constexpr const char* narrowRange =
        "LOW and HIGH must be finite numbers, LOW below HIGH and at least a millionth of their "
        "size (and of 1) apart";

    // Isochores prepared for drawing so far, of all: called as the plot is made.
    using Progress = std::function<void(std::size_t done, std::size_t all)>;

    // The image's bytes, in the format of `path`'s extension; empty when PLplot drew nothing.
    static std::string image(const std::string& path, const std::vector<Line>& isochores,
                             const Options& options, const Progress& progress = {});
};

}  // namespace brinovex
