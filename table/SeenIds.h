#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace brinovex {

// The ids of a table's rows so far, each with the line it was first seen on, so that a row
// that repeats one can say where it stood before; kept as 64-bit fingerprints in one flat
// table (12 bytes a slot, at most three quarters full: 16 to 32 bytes a row, half as much
// again while the table doubles), not as the texts, so that a table of a million rows costs
// under 40 MB rather than its ids' texts and their allocations (some 90 bytes a row).
// Two different ids share a fingerprint with a chance of about n^2 / 2^65 in a table of n
// rows (3e-8 for a million).
class SeenIds {
  public:
    // The line `id` was first seen on; nothing, and it is remembered from `line` on, where it
    // is new.
    std::optional<std::size_t> firstLine(std::string_view id, std::size_t line);

  private:
    static std::uint64_t fingerprint(std::string_view id);
    void grow();

    std::vector<std::uint64_t> keys_;  // 0: an empty slot
    std::vector<std::uint32_t> lines_;
    std::size_t used_ = 0;
};

}  // namespace brinovex
