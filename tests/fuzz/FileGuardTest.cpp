#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz/FileGuard.h"

namespace brinovex {
namespace {

namespace fs = std::filesystem;

TEST(FileGuard, RefusesWritesOutsideTheWorkingDirectoryOnly) {
    const fs::path outside =
        fs::temp_directory_path() / ("brinovex_guard_" + std::to_string(getpid()));
    const fs::path previous = fs::current_path();
    const fs::path here = outside.string() + "_cwd";
    fs::create_directories(here);
    fs::current_path(here);
    {
        FileGuard guard;
        std::ofstream refused(outside);
        EXPECT_FALSE(refused.is_open());
        std::ofstream allowed("plain.txt");
        EXPECT_TRUE(allowed.is_open());
        std::ifstream reading("/etc/hostname");  // reading is never refused
        EXPECT_TRUE(reading.is_open());
        ASSERT_EQ(guard.refused().size(), 1u);
        EXPECT_EQ(guard.refused()[0], outside.string());
    }
    std::ofstream afterwards(outside);
    EXPECT_TRUE(afterwards.is_open());
    afterwards.close();
    fs::current_path(previous);
    fs::remove(outside);
    fs::remove_all(here);
}

TEST(FileGuard, PlainNames) {
    EXPECT_TRUE(FileGuard::isPlainName("result.txt"));
    EXPECT_TRUE(FileGuard::isPlainName("..hidden"));
    for (const char* path : {"", ".", "..", "/tmp/x", "../x", "dir/x"}) {
        EXPECT_FALSE(FileGuard::isPlainName(path)) << path;
    }
}

}  // namespace
}  // namespace brinovex
