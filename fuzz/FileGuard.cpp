#include "fuzz/FileGuard.h"

#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace brinovex {

namespace {

bool active = false;
std::vector<std::string> refusedPaths;

bool writes(int flags) {
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0;
}

bool writes(const char* mode) {
    return mode != nullptr && (std::strpbrk(mode, "wa+") != nullptr);
}

// True when the opening may go ahead.
bool permitted(const char* path, bool forWriting) {
    if (!active || !forWriting || FileGuard::isPlainName(path)) return true;
    refusedPaths.emplace_back(path != nullptr ? path : "");
    errno = EACCES;
    return false;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

mode_t modeArgument(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

FileGuard::FileGuard() {
    refusedPaths.clear();
    active = true;
}

FileGuard::~FileGuard() {
    active = false;
}

const std::vector<std::string>& FileGuard::refused() const {
    return refusedPaths;
}

bool FileGuard::isPlainName(const char* path) {
    return path != nullptr && path[0] != '\0' && std::strchr(path, '/') == nullptr &&
           std::strcmp(path, ".") != 0 && std::strcmp(path, "..") != 0;
}

}  // namespace brinovex

using brinovex::permitted;
using brinovex::writes;

extern "C" {

FILE* fopen(const char* path, const char* mode) {
    if (!permitted(path, writes(mode))) return nullptr;
    static auto real = brinovex::next<FILE* (*)(const char*, const char*)>("fopen");
    return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    if (!permitted(path, writes(mode))) return nullptr;
    static auto real = brinovex::next<FILE* (*)(const char*, const char*)>("fopen64");
    return real(path, mode);
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = brinovex::modeArgument(flags, arguments);
    va_end(arguments);
    if (!permitted(path, writes(flags))) return -1;
    static auto real = brinovex::next<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = brinovex::modeArgument(flags, arguments);
    va_end(arguments);
    if (!permitted(path, writes(flags))) return -1;
    static auto real = brinovex::next<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = brinovex::modeArgument(flags, arguments);
    va_end(arguments);
    if (!permitted(path, writes(flags))) return -1;
    static auto real = brinovex::next<int (*)(int, const char*, int, ...)>("openat");
    return real(dir, path, flags, mode);
}

int creat(const char* path, mode_t mode) {
    if (!permitted(path, true)) return -1;
    static auto real = brinovex::next<int (*)(const char*, mode_t)>("creat");
    return real(path, mode);
}

}  // extern "C"
