#pragma once

#include <string>
#include <vector>

namespace brinovex {

// Confines file creation while it is alive: any opening for writing of a path that is not
// a plain file name in the working directory is refused with EACCES and recorded. A fuzzer
// that types arbitrary bytes into the dialogue runs as root on a real machine; whatever name
// it makes up, nothing outside its scratch directory may be touched. Works by interposing
// the C library's open and fopen families for the whole process; inactive when no guard
// exists.
class FileGuard {
  public:
    FileGuard();
    ~FileGuard();
    FileGuard(const FileGuard&) = delete;
    FileGuard& operator=(const FileGuard&) = delete;

    // Paths the code under test tried to open for writing and was refused.
    const std::vector<std::string>& refused() const;

    static bool isPlainName(const char* path);
};

}  // namespace brinovex
