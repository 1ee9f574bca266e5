#pragma once

#include <vector>

namespace brinovex {

// The two curves a diagram of homogenization temperature against salinity shows for
// orientation, in °C and wt.% NaCl, so that every front end draws the same ones:
// - halite saturation: the salinity of the liquid saturated with halite on the vapour +
//   liquid + halite curve, from 0 °C to the triple point of NaCl (800.7 °C). An inclusion
//   above it at its homogenization temperature still held halite there: its halite dissolves
//   last.
// - the critical curve: the critical salinity at each temperature from water's critical
//   point (373.976 °C, 0 wt.%) to 1000 °C, the end of its fit. An inclusion homogenizing
//   above 373.976 °C does so into the liquid where it is saltier than this, into the vapour
//   where it is more dilute.
class SalinityCurves {
  public:
    struct Point {
        double temperature;  // °C
        double salinity;     // wt.% NaCl
    };

    // Every `stepC` °C along each curve, with its ends.
    static std::vector<Point> haliteSaturation(double stepC = 5.0);
    static std::vector<Point> critical(double stepC = 5.0);
};

}  // namespace brinovex
