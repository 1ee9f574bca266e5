#pragma once

#include <limits>
#include <string>
#include <vector>

namespace brinovex {

// The figures of a fluid-inclusion paper drawn from the results, as PressureTemperaturePlot
// draws the isochores (PNG, SVG or PDF by the file's extension, in memory):
// - homogenization temperature against salinity: one point per inclusion, one colour and mark
//   per group, error bars of one standard deviation where the table gives them, with the
//   halite-saturation and critical curves for orientation (SalinityCurves);
// - histograms of the homogenization temperatures, the groups stacked in their colours.
class HomogenizationFigures {
  public:
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();

    // One inclusion with a result.
    struct Point {
        std::string id;
        std::string group;        // empty without grouping
        double th;                // °C, total homogenization
        double thSd = nan;        // °C; NaN where not given
        double salinity;          // wt.% NaCl
        double salinitySd = nan;  // wt.% NaCl, propagated; NaN where not given
    };
    struct Options {
        std::string title;     // empty: the number of inclusions
        bool grouped = false;  // one colour and mark per group, the groups in the legend
    };

    static std::string thSalinity(const std::string& path, const std::vector<Point>& points,
                                  const Options& options);
    static std::string thHistogram(const std::string& path, const std::vector<Point>& points,
                                   const Options& options);
};

}  // namespace brinovex
