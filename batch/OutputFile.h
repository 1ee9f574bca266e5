#pragma once

#include <string>
#include <string_view>

namespace brinovex {

// One output of a run, written so that nothing is lost: into a temporary file beside its
// destination (beside the file a symbolic link points to), moved into place by commit() only
// when the whole run has succeeded. A run that fails or is interrupted leaves the previous
// file as it was and no temporary file behind. A destination that is no regular file (a
// device, a named pipe) is written directly; a symbolic link to a file not yet there makes
// that file. Every failure keeps its reason, the system's
// words for it.
class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False, with the reason in problem(), when the file cannot be written.
    bool open(const std::string& path);
    // Buffered; false once anything failed.
    bool write(std::string_view text);
    // Everything written and the file closed, not yet in place.
    bool finish();
    // Into place; false, with the reason, when it cannot be moved there.
    bool commit();

    bool isOpen() const { return fd_ >= 0 || finished_; }
    const std::string& problem() const { return problem_; }

  private:
    bool flush();
    bool fail();
    void discard();

    std::string destination_;  // the file to replace: the path, or where its link points
    std::string temporary_;    // empty when the destination is written directly
    int slot_ = -1;            // in TemporaryFiles
    int fd_ = -1;
    bool finished_ = false;
    std::string buffer_;
    std::string problem_;
};

}  // namespace brinovex
