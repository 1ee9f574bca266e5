#pragma once

// A run of the dialogue in a working directory of its own, where a saving run writes its
// result file; the directory is removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace brinovex {

inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class InFreshDirectory {
  public:
    explicit InFreshDirectory(const std::string& name)
        : previous_(std::filesystem::current_path()),
          dir_(std::filesystem::path(::testing::TempDir()) /
               ("brinovex_" + name + "_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~InFreshDirectory() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(dir_);
    }
    InFreshDirectory(const InFreshDirectory&) = delete;
    InFreshDirectory& operator=(const InFreshDirectory&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

}  // namespace brinovex
