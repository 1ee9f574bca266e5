#pragma once

#include <string>

namespace brinovex {

// The temporary files of a run's outputs, removed when the run is ended by any signal that
// can be caught (Ctrl-C, a kill, the reader of standard output gone, a limit of processor
// time), so that no half-written file stays behind. The
// process then ends of the same signal, as it would have without them. A file-size limit
// turns into a write error (EFBIG) instead of ending the process.
class TemporaryFiles {
  public:
    static constexpr int capacity = 8;

    static void removeOnSignals();

    // A slot for the file at `path`; -1 when every slot is taken.
    static int add(const std::string& path);
    // The file is gone or has been moved into place: nothing to remove any more.
    static void forget(int slot);
};

}  // namespace brinovex
