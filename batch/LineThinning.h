#pragma once

#include <cstddef>
#include <vector>

namespace brinovex {

// The points of a drawn line that can be left out without moving it on the page by more than
// a tolerance: an isochore has a row every degree, hundreds of them, but is nearly straight
// over most of its length, so that most rows fall within a pixel of the line through their
// neighbours. Ramer-Douglas-Peucker: the point farthest from the chord between two kept
// points is kept where it lies farther than the tolerance, and the two halves are judged
// again; the ends are always kept. Every point left out lies within the tolerance of the line
// drawn through the kept ones.
class LineThinning {
  public:
    struct Point {
        double x, y;  // in units of the page: pixels, millimetres
    };

    // The indices of the points kept, ascending; every index for a line of two points or
    // fewer, or where a point is not a finite number.
    static std::vector<std::size_t> kept(const std::vector<Point>& points, double tolerance);
};

}  // namespace brinovex
