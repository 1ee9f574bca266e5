// Saving must either keep the results or say that it did not: a name that is too long, a
// directory that does not exist, a file that cannot be written, a disk that is full.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dialogue/Dialogue.h"
#include "dialogue/ResultFile.h"

namespace brinovex {
namespace {

namespace fs = std::filesystem;

const InclusionResult liquid200{200.0, 14.5082, 0.0331, 10.0, 944.066};

class ResultFileSaving : public ::testing::Test {
  protected:
    void SetUp() override {
        // A directory per process: ctest runs tests side by side. Short, so that the
        // names below stay within the file-name limit.
        dir_ = fs::path(::testing::TempDir()) / ("brinovex_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all);
        fs::remove_all(dir_);
    }
    std::string save(const std::string& name) {
        InclusionModels models;
        Isochore::Ending ending;
        return ResultFile::save(name, models, liquid200, ending);
    }
    fs::path dir_;
};

TEST_F(ResultFileSaving, WritesHeaderAndIsochore) {
    const fs::path file = dir_ / "result.txt";
    EXPECT_EQ(save(file.string()), "");
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "Inclusion data :");
    for (int i = 0; i < 7; ++i) std::getline(in, line);
    EXPECT_EQ(line, "T [C]\tP[bar]");
    std::getline(in, line);
    EXPECT_EQ(line, "200\t14.5082");
}

TEST_F(ResultFileSaving, ReplacesAnExistingFile) {
    const fs::path file = dir_ / "result.txt";
    std::ofstream(file) << std::string(100000, 'x');
    EXPECT_EQ(save(file.string()), "");
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "Inclusion data :");
}

TEST_F(ResultFileSaving, RefusesWhatItCannotWrite) {
    // Root may write into a read-only file; a read-only kernel file refuses even root.
    fs::path readOnly = dir_ / "readonly.txt";
    std::ofstream(readOnly) << "kept\n";
    chmod(readOnly.c_str(), 0444);
    if (geteuid() == 0) readOnly = "/sys/kernel/osrelease";

    const struct {
        std::string name;
        std::string reason;
    } cases[] = {
        {(dir_ / "no-such-directory" / "result.txt").string(), "No such file or directory"},
        {readOnly.string(), "Permission denied"},
        {dir_.string(), "Is a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(save(c.name),
                  "Could not save the results to \"" + c.name + "\": " + c.reason + ".")
            << c.name;
    }
    EXPECT_FALSE(fs::exists(dir_ / "no-such-directory"));
}

TEST_F(ResultFileSaving, NamesUpTo59Characters) {
    const std::string prefix = dir_.string() + "/";
    ASSERT_LT(prefix.size(), 50u);
    const std::string longest = prefix + std::string(59 - prefix.size(), 'a');
    const std::string tooLong = prefix + std::string(60 - prefix.size(), 'b');
    EXPECT_EQ(save(longest), "");
    EXPECT_TRUE(fs::exists(longest));
    EXPECT_EQ(save(tooLong), "The file name is longer than 59 characters; nothing was saved.");
    EXPECT_FALSE(fs::exists(tooLong));
}

// The dialogue says what went wrong, still says goodbye, and exits with status 1.
TEST_F(ResultFileSaving, DialogueReportsAFailedSaveWithStatusOne) {
    const std::string missing = (dir_ / "missing" / "r.txt").string();
    const struct {
        std::string answers;
        std::string ending;
    } cases[] = {
        {"2 2 10 5 200 y " + missing,
         "\nCould not save the results to \"" + missing +
             "\": No such file or directory.\n\nThank you for testing the Brinovex draft!\n"},
        {"2 2 10 5 200 y " + std::string(10000, 'n'),
         "\nThe file name is longer than 59 characters; nothing was saved.\n"
         "\nThank you for testing the Brinovex draft!\n"},
        {"2 2 10 5 200 y",
         "\nCould not read a file name; nothing was saved.\n"
         "\nThank you for testing the Brinovex draft!\n"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.answers);
        std::ostringstream out;
        EXPECT_EQ(Dialogue(in, out).run(), 1);
        const std::string text = out.str();
        ASSERT_GE(text.size(), c.ending.size());
        EXPECT_EQ(text.substr(text.size() - c.ending.size()), c.ending);
    }
}

}  // namespace
}  // namespace brinovex
