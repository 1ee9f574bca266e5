// brinovex_props: a window onto every model of the library, one evaluation per call.
#include <iostream>
#include <string>
#include <vector>

#include "props/PropsTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return brinovex::PropsTool().run(arguments, std::cout, std::cerr);
}
