// libFuzzer entry: arbitrary argument lists for the property tool.
#include <cstdio>
#include <cstdlib>

#include "fuzz/PropsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = brinovex::PropsFuzz::check(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "props: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
