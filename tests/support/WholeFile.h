#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace brinovex {

// The bytes of a file; empty when it does not exist.
inline std::string wholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace brinovex
