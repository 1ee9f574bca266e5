// The built brinovex_batch driven from outside, as a script drives it: arguments, files,
// standard output and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/batch/WholeFile.h"

namespace brinovex {
namespace {

namespace fs = std::filesystem;

const char* const everyKind =
    "id,sample,type,tm_ice,salinity,th,mode,tm_halite,th_sd\n"
    "L1,\"qz-3, core\",LV,-3.5,,150.5,L,,0.5\n"
    "V1,qz-3,LV,,0.5,430,V,,\n"
    "H1,\"say \"\"hi\"\"\",LVH,,,400,,300,1\n"
    "H2,qz-4,LVH,,,200,,350,\n"
    "R1,qz-4,LV,-2,,350,V,,\n"
    "E1,qz-4,LV,-3,,abc,L,,\n";

const char* const allOk =
    "id,type,salinity,th,mode\n"
    "A,LV,10,200,L\n"
    "B,LV,0.5,430,V\n";

class BatchProgram : public ::testing::Test {
  protected:
    struct Run {
        std::string out;
        std::string err;
        int status;
    };

    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("brinovex_batch_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }

    Run run(const std::string& arguments) {
        const fs::path err = dir_ / "stderr.txt";
        const std::string command = "cd " + dir_.string() + " && " + BRINOVEX_BATCH_PATH + " " +
                                    arguments + " 2>" + err.string();
        Run run{"", "", -1};
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
        const int raw = pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.err = wholeFile(err);
        return run;
    }

    fs::path dir_;
};

TEST_F(BatchProgram, ExitStatusSaysWhetherEveryRowIsOk) {
    write("ok.csv", allOk);
    write("every.csv", everyKind);
    write("refused.csv", "id,type,tm_ice,th,mode\nR,LV,-2,350,V\n");
    write("unreadable.csv", "id,type,tm_ice,th,mode\nE,LV,-2,x,V\n");
    write("header.csv", "id,type\n");
    write("noid.csv", "type,th\nLV,200\n");
    write("empty.csv", "");
    const struct {
        const char* arguments;
        int status;
    } cases[] = {
        {"ok.csv", 0},
        {"header.csv", 0},
        {"every.csv", 1},
        {"refused.csv", 1},
        {"unreadable.csv", 1},
        {"missing.csv", 2},
        {"noid.csv", 2},
        {"empty.csv", 2},
        {"ok.csv -o nowhere/results.csv", 2},
        {"ok.csv --isochores nowhere/isochores.csv", 2},
        {"ok.csv --plot nowhere/plot.png", 2},
        {"ok.csv --plot plot.pdf", 2},
        {"ok.csv --threads 0", 2},
        {"ok.csv --threads two", 2},
        {"", 2},
        {"ok.csv --colour red", 2},
    };
    for (const auto& c : cases) {
        const Run r = run(c.arguments);
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.err;
        // A run that ends says so in one summary line; a failed one says why instead.
        EXPECT_EQ(r.err.find(" rows read, ") != std::string::npos, c.status != 2)
            << c.arguments << "\n" << r.err;
    }
}

TEST_F(BatchProgram, NamesTheFileItCannotUse) {
    write("ok.csv", allOk);
    EXPECT_NE(run("missing.csv").err.find("missing.csv: No such file or directory"),
              std::string::npos);
    EXPECT_NE(run("ok.csv -o nowhere/r.csv").err.find("nowhere/r.csv: No such file"),
              std::string::npos);
    write("noid.csv", "type,th\nLV,200\n");
    EXPECT_NE(run("noid.csv").err.find("noid.csv: has no column id"), std::string::npos);
}

TEST_F(BatchProgram, HelpAndVersion) {
    const Run help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"INPUT.csv", "-o", "--isochores", "--plot", "--threads"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const Run version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("brinovex_batch ", 0), 0u) << version.out;
}

TEST_F(BatchProgram, KeepsEveryRowInOrderWithItsOtherColumns) {
    write("every.csv", everyKind);
    const Run r = run("every.csv");
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("id,sample,type,tm_ice,salinity,th,mode,tm_halite,tm_ice_sd,"
                         "tm_halite_sd,th_sd,salinity_wt,x_nacl,th_c,ph_bar,density_gcm3,",
                         0),
              0u);
    EXPECT_TRUE(line.ends_with(",salinity_wt_sd,density_gcm3_sd,ph_bar_sd,warnings,status"));
    // Each row repeats what it was computed from.
    const char* const starts[] = {"L1,\"qz-3, core\",LV,-3.5,,150.5,L,,,,0.5,",
                                  "V1,qz-3,LV,,0.5,430,V,,,,,",
                                  "H1,\"say \"\"hi\"\"\",LVH,,,400,,300,,,1,",
                                  "H2,qz-4,LVH,,,200,,350,,,,",
                                  "R1,qz-4,LV,-2,,350,V,,,,,",
                                  "E1,qz-4,LV,-3,,abc,L,,,,,"};
    const char* const ends[] = {",ok", ",ok", ",ok",
                                ",ok", "\"",  "\"error: column th: \"\"abc\"\" is not a number\""};
    for (std::size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line.rfind(starts[i], 0), 0u) << line;
        EXPECT_TRUE(line.ends_with(ends[i])) << line;
    }
    EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(BatchProgram, WritesTheSameTablesToFilesAsToStandardOutput) {
    write("every.csv", everyKind);
    const Run toTerminal = run("every.csv --isochores iso.csv --plot plot.png");
    const Run toFile = run("every.csv -o results.csv --isochores iso2.csv");
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(wholeFile(dir_ / "results.csv"), toTerminal.out);
    EXPECT_EQ(wholeFile(dir_ / "iso2.csv"), wholeFile(dir_ / "iso.csv"));
    EXPECT_EQ(wholeFile(dir_ / "iso.csv").rfind("id,T_C,P_bar\nL1,150.5,", 0), 0u);
}

TEST_F(BatchProgram, TwoWorkersWriteTheSameBytesAsOne) {
    std::string table = "id,type,tm_ice,salinity,th,mode,tm_halite,th_sd,tm_ice_sd\n";
    for (int i = 0; i < 24; ++i) {
        const std::string id = std::to_string(i);
        table += "L" + id + ",LV,," + std::to_string(2 + i) + "," + std::to_string(120 + 9 * i) +
                 ",L,,0.5,\n";
        table += "I" + id + ",LV,-" + std::to_string(0.2 + 0.4 * i) + ",," +
                 std::to_string(380 + 20 * i) + ",V,,1,0.1\n";
        table += "H" + id + ",LVH,,," + std::to_string(150 + 10 * i) + ",," +
                 std::to_string(200 + 15 * i) + ",1,\n";
    }
    write("many.csv", table);
    const Run one = run("many.csv --threads 1 --isochores iso1.csv");
    const Run two = run("many.csv --threads 2 --isochores iso2.csv");
    EXPECT_EQ(two.out, one.out);
    EXPECT_EQ(wholeFile(dir_ / "iso2.csv"), wholeFile(dir_ / "iso1.csv"));
    EXPECT_GT(wholeFile(dir_ / "iso1.csv").size(), 100000u);
}

TEST_F(BatchProgram, DrawsThePlotAsPngOrSvg) {
    write("every.csv", everyKind);
    const struct {
        const char* name;
        std::string start;
    } cases[] = {{"plot.png", "\x89PNG\r\n"}, {"plot.SVG", "<?xml"}};
    for (const auto& c : cases) {
        const Run r = run(std::string("every.csv -o results.csv --plot ") + c.name);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(wholeFile(dir_ / c.name).rfind(c.start, 0), 0u) << c.name;
        EXPECT_GT(fs::file_size(dir_ / c.name), 10000u) << c.name;
    }
}

}  // namespace
}  // namespace brinovex
