// The property tool over a grid of every model it offers: each answer must stay byte for byte
// what the stored copy holds, so that work on the speed of the models cannot move a digit.
// The grids cross the states where the models change branch: the triple and critical points
// of water, the field of ice, the saturation curve, the extrapolations of the mixture volume
// at low pressure and at high temperature, and the NaCl triple point.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "props/PropsTool.h"
#include "tests/support/GoldenFile.h"
#include "water/Prop.h"
#include "water/Saturation.h"

namespace brinovex {
namespace {

std::string number(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

TEST(GoldenOutputs, PropertyToolAnswersTheStoredDigits) {
    GoldenFile golden(std::filesystem::path(BRINOVEX_SOURCE_DIR) / "tests/props/golden/props.txt");
    const PropsTool tool;
    const auto add = [&](std::vector<std::string> arguments) {
        std::ostringstream out, err;
        const int status = tool.run(arguments, out, err);
        std::string name;
        for (const auto& argument : arguments) name += (name.empty() ? "" : " ") + argument;
        golden.add(name, "status " + std::to_string(status) + "\n" + out.str() + err.str());
    };
    const auto overT = [&](const char* model, std::initializer_list<double> ts) {
        for (double t : ts) add({model, number(t)});
    };
    const auto overTP = [&](const char* model, std::initializer_list<double> ts,
                            std::initializer_list<double> ps) {
        for (double t : ts) {
            for (double p : ps) add({model, number(t), number(p)});
        }
    };

    const auto waterTs = {-10.0,   0.0,     0.005,  0.01,   25.0,  99.6,  100.0,
                          200.0,   300.0,   350.0,  372.99, 373.0, 373.5, 373.97,
                          373.975, 373.976, 373.98, 374.0,  400.0, 600.0, 1000.0};
    const auto waterPs = {0.001, 0.006, 0.01,  0.0317,    1.0,   1.01325, 10.0,   15.9,   16.0,
                          85.88, 100.0, 220.0, 220.54915, 221.0, 500.0,   1000.0, 3000.0, 5000.0};
    overTP("water", waterTs, waterPs);
    // On the saturation curve of water and within one pressure step (0.01 bar) on either side.
    for (double t : {0.01, 25.0, 100.0, 200.0, 300.0, 373.0}) {
        Prop* liquid = newProp('T', 'p', 0);
        Prop* vapour = newProp('T', 'p', 0);
        saturationAtT(t + 273.15, liquid, vapour);
        for (double offset : {-0.005, 0.0, 0.005}) {
            add({"water", number(t), number(liquid->p * 1e-5 + offset)});
        }
        deleteProp(vapour);
        deleteProp(liquid);
    }
    overT("psatwater", {0.01, 1.0, 25.0, 100.0, 200.0, 300.0, 372.0, 373.0, 373.2, 373.9, 373.975});

    for (double t : {-5.0, 0.0, 5.0, 25.0, 100.0, 200.0, 300.0, 374.0, 400.0, 500.0, 594.0, 600.0,
                     700.0, 800.0, 1000.0}) {
        for (double p :
             {0.01, 0.5, 1.0, 10.0, 15.9, 16.0, 100.0, 390.0, 500.0, 1000.0, 2000.0, 5000.0}) {
            for (double x : {0.0, 1e-6, 1e-4, 0.003, 0.03, 0.1, 0.2, 0.5, 1.0}) {
                add({"mixture", number(t), number(p), number(x)});
            }
        }
    }

    const auto surfaceTs = {0.01,  25.0,  100.0, 200.0, 300.0, 373.5, 373.976,
                            400.0, 500.0, 600.0, 800.0, 800.7, 900.0, 1000.0};
    overTP("liquidbranch", surfaceTs, {1.0, 10.0, 100.0, 200.0, 400.0, 800.0, 1500.0});
    overTP("vaporbranch", surfaceTs, {1.0, 10.0, 100.0, 200.0, 400.0, 800.0, 1500.0});
    overTP("pliquid", surfaceTs, {0.0, 1e-4, 0.01, 0.05, 0.1, 0.2, 0.4, 0.9});
    overTP("pvapor", surfaceTs, {1e-6, 1e-4, 0.001, 0.01, 0.05, 0.2});

    const auto nacl = {0.0, 25.0, 200.0, 400.0, 600.0, 800.0, 800.7, 900.0, 1200.0};
    overT("critical", {0.0, 100.0, 300.0, 373.976, 400.0, 500.0, 700.0, 1000.0});
    overT("vlh", {0.0, 100.0, 300.0, 594.6324429298147, 700.0, 800.7, 900.0});
    overT("boiling", nacl);
    overT("sublimation", nacl);
    overTP("halite", nacl, {1.0, 500.0, 3000.0});
    overTP("liquidnacl", nacl, {1.0, 500.0, 3000.0});
    overTP("naclvapor", nacl, {1.0, 500.0, 3000.0});
    overTP("melting", nacl, {1.0, 500.0, 3000.0});
    overTP("liquidus", nacl, {1.0, 100.0, 500.0, 3000.0});
    overTP("hsvapor", nacl, {1.0, 100.0, 500.0, 3000.0});
    golden.compare();
}

}  // namespace
}  // namespace brinovex
