// libFuzzer entry: arbitrary bytes as a table of inclusions, its results header and records.
#include <cstdio>
#include <cstdlib>

#include "fuzz/TableFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = brinovex::TableFuzz::check(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "table: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
