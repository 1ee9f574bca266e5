/*
 * Runs the property tool's mixture model as a separate program and reads its printed name-value
 * lines. It checks that seven outputs appear in a fixed order and are all finite. It also checks
 * that the printed density agrees with the printed molar volume and the mole fraction of NaCl.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace {

using brinovex::PropsLine;
using Line = PropsLine;

// Only the parsed lines are returned; the run's exit status is dropped, so these tests judge a run
// by its output alone.
std::vector<Line> runProps(const std::string& arguments) {
    return brinovex::propsLines(brinovex::runProps(arguments).output);
}

TEST(MixtureCommands, MixturePrintsVolumeEnthalpyAndDensity) {
    const char* states[] = {"300 500 0.1", "650 100 0.3", "350 10 0.3", "25 1 0"};
    const std::vector<std::string> names = {"v", "dvdt", "dvdp", "dvdx", "h", "cp", "rho"};
    for (const char* state : states) {
        SCOPED_TRACE(state);
        const std::vector<Line> lines = runProps(std::string("mixture ") + state);
        ASSERT_EQ(lines.size(), names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(lines[i].name, names[i]);
            EXPECT_TRUE(std::isfinite(lines[i].value)) << names[i];
        }
        double t, p, x;
        ASSERT_EQ(std::sscanf(state, "%lf %lf %lf", &t, &p, &x), 3);
        // Molar mass in g/mol is the mole-fraction mix of water (18.015) and NaCl (58.443);
        // dividing by v in cm3/mol and multiplying by 1000 gives kg/m3. For example, x = 0.1 gives
        // 0.9 * 18.015 + 0.1 * 58.443 = 22.0578 g/mol.
        const double rho = 1000.0 * ((1.0 - x) * 18.015 + x * 58.443) / lines[0].value;
        EXPECT_NEAR(lines[6].value, rho, 1e-12 * rho) << "density from the printed volume";
    }
}

// Pure liquid water near room conditions: about 997 kg/m3 and 18.07 cm3/mol.
TEST(MixtureCommands, MixtureAtRoomConditionsIsLiquidWater) {
    const std::vector<Line> lines = runProps("mixture 25 1 0");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_NEAR(lines[0].value, 18.07, 0.01);
    EXPECT_NEAR(lines[6].value, 997.0, 0.5);
}

}  // namespace
