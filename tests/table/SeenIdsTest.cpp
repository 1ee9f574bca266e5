// Ids seen before, across the growth of the fingerprint table: every repeat found with the
// line it was first seen on, no id taken for another.
#include <gtest/gtest.h>

#include <string>

#include "table/SeenIds.h"

namespace brinovex {
namespace {

TEST(SeenIds, FindsEveryRepeatAndNoOther) {
    SeenIds seen;
    constexpr std::size_t rows = 200000;
    // Ids as tables name inclusions: a prefix and a running number, differing in a digit.
    for (std::size_t i = 0; i < rows; ++i) {
        ASSERT_EQ(seen.firstLine("Q" + std::to_string(i), i + 2), std::nullopt) << i;
    }
    for (std::size_t i = 0; i < rows; i += 997) {
        EXPECT_EQ(seen.firstLine("Q" + std::to_string(i), rows + i), i + 2) << i;
    }
    EXPECT_EQ(seen.firstLine("", 1), std::nullopt);
    EXPECT_EQ(seen.firstLine("", 5), 1u);
}

}  // namespace
}  // namespace brinovex
