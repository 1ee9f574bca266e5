// Every stored fuzz input, replayed through the fuzz targets' checks on every test run: the
// seeds, and every input that ever crashed, hung or tripped a sanitizer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/CellsFuzz.h"
#include "fuzz/DialogueFuzz.h"
#include "fuzz/PropsFuzz.h"
#include "fuzz/TableFuzz.h"

namespace brinovex {
namespace {

namespace fs = std::filesystem;

std::vector<std::pair<std::string, std::string>> corpus(const char* target) {
    std::vector<std::pair<std::string, std::string>> inputs;
    for (const auto& entry :
         fs::directory_iterator(fs::path(BRINOVEX_SOURCE_DIR) / "fuzz/corpus" / target)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        inputs.emplace_back(entry.path().filename().string(), bytes.str());
    }
    return inputs;
}

const std::uint8_t* bytesOf(const std::string& s) {
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

TEST(FuzzCorpus, DialogueInputsKeepTheirPromises) {
    const auto inputs = corpus("dialogue");
    ASSERT_FALSE(inputs.empty());
    for (const auto& [name, bytes] : inputs) {
        EXPECT_EQ(DialogueFuzz::check(bytesOf(bytes), bytes.size()), "") << name;
    }
}

TEST(FuzzCorpus, TableInputsKeepTheirPromises) {
    const auto inputs = corpus("table");
    ASSERT_FALSE(inputs.empty());
    for (const auto& [name, bytes] : inputs) {
        EXPECT_EQ(TableFuzz::check(bytesOf(bytes), bytes.size()), "") << name;
    }
}

TEST(FuzzCorpus, CellsInputsKeepTheirPromises) {
    const auto inputs = corpus("cells");
    ASSERT_FALSE(inputs.empty());
    for (const auto& [name, bytes] : inputs) {
        EXPECT_EQ(CellsFuzz::check(bytesOf(bytes), bytes.size()), "") << name;
    }
}

TEST(FuzzCorpus, PropsInputsKeepTheirPromises) {
    const auto inputs = corpus("props");
    ASSERT_FALSE(inputs.empty());
    for (const auto& [name, bytes] : inputs) {
        EXPECT_EQ(PropsFuzz::check(bytesOf(bytes), bytes.size()), "") << name;
    }
}

}  // namespace
}  // namespace brinovex
