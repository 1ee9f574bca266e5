#include "api/Assemblage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brinovex {
namespace {

// Three inclusions with results, worked by hand: Th 150, 155, 162 °C gives mean 155.6667,
// sample standard deviation sqrt(((-5.6667)^2 + (-0.6667)^2 + 6.3333^2) / 2) = 6.0277, a range
// of 12 °C within the 15 °C rule; one refused and one unreadable member enter no statistic.
TEST(Assemblage, StatisticsAndConsistencyOfASmallAssemblage) {
    Assemblage a;
    a.addResult(150.0, 10.0, 0.95, 4.5, NAN);
    a.addResult(155.0, 11.0, 0.96, 5.5, 1200.0);
    a.addRefused();
    a.addResult(162.0, 12.0, 0.97, 6.5, 1500.0);
    a.addError();
    EXPECT_EQ(a.withResults, 3);
    EXPECT_EQ(a.refused, 1);
    EXPECT_EQ(a.errors, 1);
    EXPECT_NEAR(a.th.mean, 155.666666666667, 1e-9);
    EXPECT_NEAR(a.th.sd, 6.027713773341708, 1e-9);
    EXPECT_EQ(a.th.min, 150.0);
    EXPECT_EQ(a.th.max, 162.0);
    EXPECT_NEAR(a.salinity.sd, 1.0, 1e-12);
    EXPECT_EQ(a.trapP.n, 2);
    EXPECT_EQ(a.trapP.min, 1200.0);
    EXPECT_EQ(a.trapP.max, 1500.0);
    EXPECT_TRUE(a.consistent());
    EXPECT_FALSE(a.consistent(10.0));
}

TEST(Assemblage, EdgeCases) {
    Assemblage none;
    none.addRefused();
    EXPECT_FALSE(none.consistent());
    EXPECT_TRUE(std::isnan(none.th.mean));

    Assemblage one;
    one.addResult(200.0, 5.0, 0.9, 15.0, NAN);
    EXPECT_TRUE(one.consistent());
    EXPECT_TRUE(std::isnan(one.th.sd));
    EXPECT_EQ(one.th.mean, 200.0);

    // Large values with a small spread keep their variance.
    Assemblage deep;
    for (double p : {4000.001, 4000.002, 4000.003}) deep.addResult(300.0, 10.0, 1.0, p, NAN);
    EXPECT_NEAR(deep.ph.sd, 0.001, 1e-9);
}

}  // namespace
}  // namespace brinovex
