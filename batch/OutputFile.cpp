#include "batch/OutputFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "batch/TemporaryFiles.h"

namespace brinovex {

namespace {

constexpr std::size_t bufferSize = 1 << 20;

// Where a symbolic link that points at nothing (yet) leads: the file it names, through a
// chain of links too; the path itself where it is no such link.
std::string danglingTarget(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path current(path);
    for (int links = 0; links < 40 && fs::is_symlink(fs::symlink_status(current, error)); ++links) {
        const fs::path target = fs::read_symlink(current, error);
        if (error) break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current.string();
}

}  // namespace

OutputFile::~OutputFile() {
    discard();
}

bool OutputFile::fail() {
    if (problem_.empty()) problem_ = errno != 0 ? std::strerror(errno) : "cannot be written";
    return false;
}

void OutputFile::discard() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
    TemporaryFiles::forget(slot_);
    slot_ = -1;
}

bool OutputFile::open(const std::string& path) {
    namespace fs = std::filesystem;
    errno = 0;
    destination_ = path;
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            errno = EISDIR;
            return fail();
        }
        if (access(path.c_str(), W_OK) != 0) return fail();
        if (!S_ISREG(status.st_mode)) {
            fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            return fd_ >= 0 || fail();
        }
        std::error_code ignored;
        destination_ = fs::canonical(path, ignored).string();
        if (destination_.empty()) destination_ = path;
    } else {
        // A link to a file not yet there is written through: the file it names is made, and
        // the link stays.
        destination_ = danglingTarget(path);
    }
    // Beside the destination, so that the final rename stays on one file system.
    const fs::path target(destination_);
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string name = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
    fd_ = mkstemp(name.data());
    if (fd_ < 0) return fail();
    temporary_ = name;
    slot_ = TemporaryFiles::add(temporary_);
    // mkstemp makes the file private; the result gets the mode of the file it replaces, or
    // that of a new file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd_, S_ISREG(status.st_mode) ? status.st_mode & 07777 : 0666 & ~mask);
    buffer_.reserve(bufferSize);
    return true;
}

bool OutputFile::flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            buffer_.clear();
            return fail();
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
    return true;
}

bool OutputFile::write(std::string_view text) {
    if (!problem_.empty() || fd_ < 0) return false;
    buffer_ += text;
    return buffer_.size() < bufferSize || flush();
}

bool OutputFile::finish() {
    if (!problem_.empty() || fd_ < 0) return finished_ && problem_.empty();
    errno = 0;
    const bool written = flush();
    const int fd = fd_;
    fd_ = -1;
    finished_ = true;
    if (close(fd) != 0 && written) return fail();
    return written;
}

bool OutputFile::commit() {
    if (!finish()) return false;
    if (temporary_.empty()) return true;
    errno = 0;
    if (std::rename(temporary_.c_str(), destination_.c_str()) != 0) return fail();
    temporary_.clear();
    TemporaryFiles::forget(slot_);
    slot_ = -1;
    return true;
}

}  // namespace brinovex
