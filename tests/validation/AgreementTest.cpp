#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>

#include "tests/validation/AgreementGroups.h"
#include "tests/validation/AgreementSection.h"

namespace brinovex {

// The group's name in gtest's messages, in place of the bytes of the entry.
void PrintTo(const AgreementGroups::Entry& entry, std::ostream* out) {
    *out << entry.id;
}

namespace {

// Every published value of a group within the tolerance of its row. A refusal, a density of 0
// or a value that is not a number fails like any other miss.
class Agreement : public testing::TestWithParam<AgreementGroups::Entry> {};

TEST_P(Agreement, EveryPointWithinItsTolerance) {
    const MeasurementGroup group = GetParam().build();
    ASSERT_FALSE(group.rows.empty());
    for (const Comparison& row : group.rows) {
        EXPECT_TRUE(group.holds(row))
            << group.name << ", " << row.where << ": published " << row.reference << ", program "
            << row.computed << ", deviation "
            << (std::isnan(row.computed) ? "none" : group.formatDeviation(group.deviation(row)))
            << ", tolerance " << row.tolerance;
    }
}

INSTANTIATE_TEST_SUITE_P(Measurements, Agreement, testing::ValuesIn(AgreementGroups::entries()),
                         [](const testing::TestParamInfo<AgreementGroups::Entry>& info) {
                             return std::string(info.param.id);
                         });

// A refused point must count as a miss, never pass unnoticed, and the summary must say so.
TEST(MeasurementGroup, ARefusalIsAMissAndIsReported) {
    MeasurementGroup group;
    group.add("20 °C", 1000.0, 1001.0, 0.3);
    group.add("0 °C", 1000.0, std::nan(""), 0.3);
    group.add("5 °C", 1000.0, 0.0, 0.3);
    EXPECT_TRUE(group.holds(group.rows[0]));
    EXPECT_FALSE(group.holds(group.rows[1]));
    EXPECT_FALSE(group.holds(group.rows[2]));
    EXPECT_EQ(group.worstText(), "−100 % (5 °C); no value at 1 points");
    EXPECT_EQ(group.outsideTolerance(1), "0 °C: no value; and 1 more");
}

// The README's section "How well it agrees with measurements" is written by this suite. After a
// change to a model or to a table, write it afresh from the build directory's parent with
//   BRINOVEX_REWRITE_README=1 build/validation_tests --gtest_filter=ReadmeSection.*
// and review the difference before committing it.
TEST(ReadmeSection, HoldsTheSuitesFigures) {
    std::vector<MeasurementGroup> groups;
    for (const AgreementGroups::Entry& entry : AgreementGroups::entries()) {
        groups.push_back(entry.build());
    }
    const std::string section = AgreementSection::render(groups);
    const std::string path = std::string(BRINOVEX_SOURCE_DIR) + "/README.md";
    std::ostringstream readme;
    readme << std::ifstream(path).rdbuf();
    if (std::getenv("BRINOVEX_REWRITE_README") != nullptr) {
        std::ofstream(path) << AgreementSection::replace(readme.str(), section);
        return;
    }
    EXPECT_EQ(AgreementSection::extract(readme.str()), section)
        << "the README's figures differ from the suite's; see the comment above this test";
}

TEST(ReadmeSection, ReplacesOnlyItsOwnSection) {
    const std::string before = "# Title\n\ntext\n";
    const std::string section = std::string(AgreementSection::heading) + "\n\nfigures\n";
    const std::string appended = AgreementSection::replace(before, section);
    EXPECT_EQ(appended, before + "\n" + section);
    EXPECT_EQ(AgreementSection::extract(appended), section);

    const std::string followed = appended + "\n## Later\n\nmore\n";
    const std::string renewed = std::string(AgreementSection::heading) + "\n\nnew figures\n";
    EXPECT_EQ(AgreementSection::extract(followed), section);
    EXPECT_EQ(AgreementSection::replace(followed, renewed),
              before + "\n" + renewed + "\n## Later\n\nmore\n");
}

}  // namespace
}  // namespace brinovex
