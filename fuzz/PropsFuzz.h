#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace brinovex {

// Hands arbitrary argument lists (the bytes split at NUL) to the property tool in-process
// and checks its contract: status 0 with only `name = value` lines, or status 2 with one
// line on the error stream and nothing else. Returns what went wrong, or an empty string.
class PropsFuzz {
  public:
    static std::string check(const std::uint8_t* data, std::size_t size);
};

}  // namespace brinovex
