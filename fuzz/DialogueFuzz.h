#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace brinovex {

// Types arbitrary bytes into the calculator, in-process, in a scratch directory of its own,
// and checks what any user may rely on: the run ends with a documented exit status, it
// writes nothing outside its directory, a save it could not make is reported, and its
// tables stay within their limits. Returns what went wrong, or an empty string.
class DialogueFuzz {
  public:
    static std::string check(const std::uint8_t* data, std::size_t size);
};

}  // namespace brinovex
