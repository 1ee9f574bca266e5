// libFuzzer entry: arbitrary bytes as the calculator's standard input.
#include <cstdio>
#include <cstdlib>

#include "fuzz/DialogueFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = brinovex::DialogueFuzz::check(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "dialogue: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
