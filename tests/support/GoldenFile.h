#pragma once

// A stored file of many outputs, each under its case name, compared byte for byte with what
// the current build prints. An entry is a header line
//   ==== <name> <byte count>
// followed by exactly that many bytes, so that any output, with or without a final line
// break, round-trips unchanged.
//
// To store new copies after a deliberate change, run the test program with
// BRINOVEX_STORE_GOLDEN=1 and check every changed number before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace brinovex {

class GoldenFile {
  public:
    explicit GoldenFile(std::filesystem::path path) : path_(std::move(path)) {}

    void add(const std::string& name, const std::string& output) {
        outputs_.emplace_back(name, output);
    }

    // Stores the outputs when asked to; otherwise expects every output to equal its stored
    // copy, and the stored file to hold no case that was not run.
    void compare() const {
        if (std::getenv("BRINOVEX_STORE_GOLDEN") != nullptr) {
            std::ofstream out(path_, std::ios::binary);
            for (const auto& [name, output] : outputs_) {
                out << "==== " << name << ' ' << output.size() << '\n' << output;
            }
            return;
        }
        std::map<std::string, std::string> stored = read();
        ASSERT_FALSE(stored.empty()) << "no stored outputs in " << path_;
        for (const auto& [name, output] : outputs_) {
            const auto found = stored.find(name);
            if (found == stored.end()) {
                ADD_FAILURE() << "no stored output for " << name;
                continue;
            }
            EXPECT_EQ(output, found->second) << name;
            stored.erase(found);
        }
        for (const auto& [name, output] : stored) ADD_FAILURE() << "stored case not run: " << name;
    }

  private:
    std::map<std::string, std::string> read() const {
        std::ifstream in(path_, std::ios::binary);
        std::map<std::string, std::string> stored;
        std::string header;
        while (std::getline(in, header)) {
            const auto space = header.rfind(' ');
            if (header.rfind("==== ", 0) != 0 || space == std::string::npos || space < 5) break;
            const std::string name = header.substr(5, space - 5);
            std::string bytes(std::stoul(header.substr(space + 1)), '\0');
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            stored[name] = bytes;
        }
        return stored;
    }

    std::filesystem::path path_;
    std::vector<std::pair<std::string, std::string>> outputs_;
};

}  // namespace brinovex
