#include "table/SeenIds.h"

#include <algorithm>
#include <limits>

namespace brinovex {

std::uint64_t SeenIds::fingerprint(std::string_view id) {
    // FNV-1a over the bytes, then the splitmix64 finalizer, which spreads ids that differ in
    // one character over all 64 bits.
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : id) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    return h == 0 ? 1 : h;
}

void SeenIds::grow() {
    std::vector<std::uint64_t> keys(std::max<std::size_t>(64, 2 * keys_.size()), 0);
    std::vector<std::uint32_t> lines(keys.size(), 0);
    const std::size_t mask = keys.size() - 1;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == 0) continue;
        std::size_t slot = keys_[i] & mask;
        while (keys[slot] != 0) slot = (slot + 1) & mask;
        keys[slot] = keys_[i];
        lines[slot] = lines_[i];
    }
    keys_ = std::move(keys);
    lines_ = std::move(lines);
}

std::optional<std::size_t> SeenIds::firstLine(std::string_view id, std::size_t line) {
    if (4 * (used_ + 1) > 3 * keys_.size()) grow();
    const std::uint64_t key = fingerprint(id);
    const std::size_t mask = keys_.size() - 1;
    std::size_t slot = key & mask;
    for (; keys_[slot] != 0; slot = (slot + 1) & mask) {
        if (keys_[slot] == key) return lines_[slot];
    }
    keys_[slot] = key;
    lines_[slot] = static_cast<std::uint32_t>(
        std::min<std::size_t>(line, std::numeric_limits<std::uint32_t>::max()));
    ++used_;
    return std::nullopt;
}

}  // namespace brinovex
