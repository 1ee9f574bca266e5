#include "calculator/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brinovex {
namespace {

// The texts the console, the batch table and the property tool all accept or refuse.
TEST(NumberText, ReadsWholeDecimalNumbersOnly) {
    const struct {
        const char* text;
        bool accepted;
        double value;
    } cases[] = {
        {"350", true, 350.0},       {"-21.2", true, -21.2},   {"+5", true, 5.0},
        {" 3.5e2\t", true, 350.0},  {".5", true, 0.5},        {"5.", true, 5.0},
        {"1E-3", true, 0.001},      {"-0", true, -0.0},       {"185,5", false, 0},
        {"18q5", false, 0},         {"0x10", false, 0},       {"inf", false, 0},
        {"nan", false, 0},          {"1e999", false, 0},      {"", false, 0},
        {"  ", false, 0},           {"-", false, 0},          {".", false, 0},
        {"1e", false, 0},           {"1e+", false, 0},        {"--5", false, 0},
        {"5 5", false, 0},          {"+-5", false, 0},        {"1.2.3", false, 0},
    };
    for (const auto& c : cases) {
        const auto number = NumberText::parse(c.text);
        ASSERT_EQ(number.has_value(), c.accepted) << '"' << c.text << '"';
        if (c.accepted) {
            EXPECT_EQ(*number, c.value) << c.text;
        }
    }
}

TEST(NumberText, QuotesAShortPrefixWithControlBytesEscaped) {
    EXPECT_EQ(NumberText::quoted("18q5"), "18q5");
    EXPECT_EQ(NumberText::quoted("4\n5\\"), "4\\x0a5\\x5c");
    EXPECT_EQ(NumberText::quoted(std::string(90, '7'), 10), "7777777777...");
}

}  // namespace
}  // namespace brinovex
