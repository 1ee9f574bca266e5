#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "calculator/Composition.h"
#include "calculator/Isochore.h"

namespace brinovex {
namespace {

using Rows = std::vector<std::pair<double, double>>;

Rows isochoreFrom(double t, double p, double x) {
    InclusionModels models;
    Rows rows;
    Isochore::trace(models, {t, p, x, Composition::weightPercent(x), 0.0},
                    [&rows](double T, double P) {
                        rows.emplace_back(T, P);
                        return true;
                    });
    return rows;
}

TEST(Isochore, StartsAtTheHomogenizationPointAndKeepsItsFraction) {
    const Rows rows = isochoreFrom(250.25, 100.0, 0.03);
    ASSERT_GT(rows.size(), 10u);
    EXPECT_EQ(rows[0], std::make_pair(250.25, 100.0));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].first, 250.25 + double(i));
    }
    // A liquid isochore is steep: tens of bar per degree at these conditions, always rising.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GT(rows[i].second - rows[i - 1].second, 5.0) << rows[i].first;
    }
}

TEST(Isochore, NeverWritesAPressureAbove5000Bar) {
    const Rows rows = isochoreFrom(200.0, 14.5, 0.0331);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.back().first, 900.0);
    EXPECT_LE(rows.back().second, 5000.0);
    EXPECT_GT(rows.back().second, 4900.0);
}

TEST(Isochore, StartTemperatureLimits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double t;
        std::size_t rows;
        const char* why;
    } cases[] = {
        {900.0, 1, "the homogenization point itself is the last row"},
        {900.5, 0, "starts above the last temperature"},
        {-273.16, 0, "below absolute zero"},
        {-1e300, 0, "adding a degree would never change the temperature"},
        {nan, 0, "not a number"},
        {inf, 0, "not finite"},
        {-inf, 0, "not finite"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isochoreFrom(c.t, 1000.0, 0.05).size(), c.rows) << c.t << ": " << c.why;
    }
}

TEST(Isochore, FromAbsoluteZeroTheTableIsLongButEnds) {
    const Rows rows = isochoreFrom(-273.15, 1.0, 0.0);
    EXPECT_LE(rows.size(), 1174u);
    EXPECT_EQ(rows.front().first, -273.15);
}

TEST(Isochore, ASinkThatRefusesARowEndsTheTable) {
    InclusionModels models;
    int rows = 0;
    Isochore::trace(models, {300.0, 500.0, 0.05, 0.0, 0.0}, [&rows](double, double) {
        ++rows;
        return rows < 3;
    });
    EXPECT_EQ(rows, 3);
}

}  // namespace
}  // namespace brinovex
