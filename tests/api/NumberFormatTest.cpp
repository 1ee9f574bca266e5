#include "api/NumberFormat.h"

#include <gtest/gtest.h>

namespace brinovex {
namespace {

// Rounded numbers as a table shows them: plain decimals from 0.0001 up, never an exponent for
// a whole number, scientific notation only below.
TEST(NumberFormat, SignificantDigitsReadAsATableIsRead) {
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {14.508194782721315, 6, "14.5082"},
        {0.00049, 1, "0.0005"},           // a density's standard deviation, not 5e-04
        {0.0001169771705190454, 2, "0.00012"},
        {2.9053024454501164e-08, 4, "2.905e-08"},
        {1.3997296069240237e-06, 6, "1.39973e-06"},
        {150.5, 3, "150"},                // round half to even, and no 1.5e+02
        {1505.0, 3, "1500"},
        {3084.8171186369495, 6, "3084.82"},
        {9.99996, 5, "10"},               // the rounding carries into a new digit
        {9.200000000000003, 6, "9.2"},
        {-0.14910753200000126, 2, "-0.15"},
        {0.0, 2, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::significant(c.value, c.digits), c.text) << c.value;
    }
}

TEST(NumberFormat, DigitsAskedAreOneToSeventeenOrAll) {
    EXPECT_EQ(NumberFormat::digitsAsked("all"), 0);
    EXPECT_EQ(NumberFormat::digitsAsked("1"), 1);
    EXPECT_EQ(NumberFormat::digitsAsked("17"), 17);
    for (const char* text : {"0", "18", "", "-3", "4.5", "All", "007", " 6"}) {
        EXPECT_FALSE(NumberFormat::digitsAsked(text)) << text;
    }
}

}  // namespace
}  // namespace brinovex
