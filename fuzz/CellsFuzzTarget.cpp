// libFuzzer entry: arbitrary cells through the Python package's table path.
#include <cstdio>
#include <cstdlib>

#include "fuzz/CellsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = brinovex::CellsFuzz::check(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "cells: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
