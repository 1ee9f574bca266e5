#include "batch/LineThinning.h"

#include <cmath>
#include <utility>

namespace brinovex {

namespace {

// Distance of p from the segment a-b (from a itself where the segment has no length).
double distance(const LineThinning::Point& p, const LineThinning::Point& a,
                const LineThinning::Point& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double s = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    s = s < 0.0 ? 0.0 : s > 1.0 ? 1.0 : s;
    return std::hypot(p.x - (a.x + s * dx), p.y - (a.y + s * dy));
}

}  // namespace

std::vector<std::size_t> LineThinning::kept(const std::vector<Point>& points, double tolerance) {
    const std::size_t n = points.size();
    std::vector<std::size_t> indices;
    bool finite = true;
    for (const Point& p : points) finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
    if (n <= 2 || !finite) {
        for (std::size_t i = 0; i < n; ++i) indices.push_back(i);
        return indices;
    }
    std::vector<bool> keep(n, false);
    keep.front() = keep.back() = true;
    // Spans still to judge, on a stack rather than by recursion: a line of thousands of points
    // that turns at every one must not run out of stack.
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, n - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        double farthest = -1.0;
        std::size_t at = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double d = distance(points[i], points[first], points[last]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest > tolerance) {
            keep[at] = true;
            spans.push_back({first, at});
            spans.push_back({at, last});
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (keep[i]) indices.push_back(i);
    }
    return indices;
}

}  // namespace brinovex
