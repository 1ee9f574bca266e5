// Points of a drawn line left out only where the line stays within the tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "batch/LineThinning.h"

namespace brinovex {
namespace {

using Points = std::vector<LineThinning::Point>;
using Indices = std::vector<std::size_t>;

TEST(LineThinning, KeepsThePointsThatShapeTheLine) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Points straight, bent, wavy;
    for (int i = 0; i <= 100; ++i) straight.push_back({double(i), 2.0 * i});
    // Rising to x = 50, then level: the corner is the one point between the ends to keep.
    for (int i = 0; i <= 100; ++i) bent.push_back({double(i), i <= 50 ? double(i) : 50.0});
    // Waves of 0.1 on a straight line: within 0.25 of it, all left out; not within 0.05.
    for (int i = 0; i <= 100; ++i) wavy.push_back({double(i), i % 2 ? 0.1 : 0.0});
    const struct {
        const char* what;
        Points points;
        double tolerance;
        Indices kept;
    } cases[] = {
        {"a straight line: its ends", straight, 0.25, {0, 100}},
        {"a corner", bent, 0.25, {0, 50, 100}},
        {"ripples within the tolerance", wavy, 0.25, {0, 100}},
        {"two points", {{0, 0}, {1, 1}}, 0.25, {0, 1}},
        {"one point", {{3, 4}}, 0.25, {0}},
        {"no points", {}, 0.25, {}},
        {"a point that is not a number: every point", {{0, 0}, {1, nan}, {2, 0}}, 0.25, {0, 1, 2}},
        {"a line folding back on itself", {{0, 0}, {10, 0}, {5, 0}}, 0.25, {0, 1, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(LineThinning::kept(c.points, c.tolerance), c.kept) << c.what;
    EXPECT_GT(LineThinning::kept(wavy, 0.05).size(), 90u);
}

// Whatever the line, every point left out lies within the tolerance of the line drawn
// through the points kept: an isochore-like curve, steep then flattening.
TEST(LineThinning, EveryPointLeftOutLiesWithinTheTolerance) {
    Points curve;
    for (int i = 0; i <= 700; ++i) curve.push_back({0.8 * i, 400.0 * std::log1p(i / 30.0)});
    const double tolerance = 0.25;
    const Indices kept = LineThinning::kept(curve, tolerance);
    EXPECT_LT(kept.size(), 60u);
    for (std::size_t k = 0; k + 1 < kept.size(); ++k) {
        const LineThinning::Point a = curve[kept[k]], b = curve[kept[k + 1]];
        for (std::size_t i = kept[k] + 1; i < kept[k + 1]; ++i) {
            const LineThinning::Point p = curve[i];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double s = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
            const double d = std::hypot(p.x - a.x - s * dx, p.y - a.y - s * dy);
            EXPECT_LE(d, tolerance) << i;
        }
    }
}

}  // namespace
}  // namespace brinovex
