#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/water/FailingAllocator.h"
#include "water/Prop.h"

namespace brinovex {
namespace {

// The allocated derivative records of a Prop, by field path, in field order, second
// derivatives after their parent.
std::string allocated(const Prop* prop) {
    std::string names;
    const std::pair<const char*, Deriv*> derivs[] = {
        {"dx", prop->dx}, {"dT", prop->dT},   {"dd", prop->dd},  {"dp", prop->dp},
        {"df", prop->df}, {"dg", prop->dg},   {"ds", prop->ds},  {"du", prop->du},
        {"dh", prop->dh}, {"dcv", prop->dcv}, {"dcp", prop->dcp}};
    for (const auto& [name, deriv] : derivs) {
        if (deriv == nullptr) continue;
        names += std::string(" ") + name;
        const std::pair<const char*, Deriv*> seconds[] = {
            {"T", deriv->dByT},   {"D", deriv->dByD},   {"H", deriv->dByH},
            {"Ph", deriv->dByPh}, {"Ps", deriv->dByPs}, {"S", deriv->dByS}};
        for (const auto& [suffix, second] : seconds) {
            if (second != nullptr) names += std::string(" ") + name + ".dBy" + suffix;
        }
    }
    return names;
}

struct AllocationCase {
    char indep1, indep2;
    int grade;
    const char* expected;
};

const AllocationCase kAllocationCases[] = {
    {'T', 'p', 0, ""},
    {'T', 'p', 1, " dx dp"},
    {'T', 'd', 2, " dx dx.dByT dx.dByD dp dp.dByT dp.dByD dcv"},
    {'p', 'h', 0, ""},
    {'p', 'h', 1, " dx dT dd dp ds du"},
    {'p', 'h', 2,
     " dx dx.dByT dx.dByD dx.dByH dx.dByPh dT dT.dByH dT.dByPh dd dd.dByH dd.dByPh dp dp.dByT "
     "dp.dByD ds ds.dByH ds.dByPh du du.dByH du.dByPh dcv dcp"},
    {'p', 's', 1, " dx dT dd dp du dh"},
    {'p', 's', 2, " dx dx.dByT dx.dByD dT dd dp dp.dByT dp.dByD du dh dcv dcp"},
    {'h', 'p', 2, " dx dx.dByT dx.dByD dp dp.dByT dp.dByD dcv"},  // the order matters
};

TEST(Prop, AllocatesTheRecordsOfItsLettersAndGrade) {
    for (const AllocationCase& c : kAllocationCases) {
        SCOPED_TRACE(testing::Message() << c.indep1 << c.indep2 << " grade " << c.grade);
        Prop* prop = newProp(c.indep1, c.indep2, c.grade);
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(allocated(prop), c.expected);
        EXPECT_EQ(prop->indep1, c.indep1);
        EXPECT_EQ(prop->indep2, c.indep2);
        EXPECT_EQ(prop->grade, c.grade);
        EXPECT_EQ(prop->x, 0.0);
        EXPECT_EQ(prop->cp, 0.0);
        if (prop->dp != nullptr) {
            EXPECT_EQ(prop->dp->byT, 0.0);
        }
        EXPECT_EQ(deleteProp(prop), nullptr);
    }
}

TEST(Prop, DeleteAcceptsNull) {
    EXPECT_EQ(deleteProp(nullptr), nullptr);
}

TEST(PropDeathTest, GradeOutOfRangeEndsTheProcess) {
    for (int grade : {-1, 3}) {
        SCOPED_TRACE(grade);
        EXPECT_EXIT(newProp('T', 'p', grade), testing::ExitedWithCode(1),
                    "^newProp\\(\\): deriv out of range\n$");
    }
}

// Out of memory at any one of the allocations of the largest record: null, and
// everything allocated before the failure released again.
TEST(Prop, AllocationFailureReturnsNullWithoutLeak) {
    using namespace failing_allocator;
    tracking = true;
    Prop* whole = newProp('p', 'h', 2);
    const int allocations = countOutstanding();
    deleteProp(whole);
    EXPECT_EQ(countOutstanding(), 0);
    EXPECT_EQ(allocations, 1 + 22);  // the Prop and its derivative records
    for (int fail = 0; fail < allocations; ++fail) {
        SCOPED_TRACE(fail);
        failCountdown = fail;
        Prop* prop = newProp('p', 'h', 2);
        failCountdown = -1;
        EXPECT_EQ(prop, nullptr);
        EXPECT_EQ(countOutstanding(), 0);
    }
    tracking = false;
}

}  // namespace
}  // namespace brinovex
