// brinovex: quick numbers of the H2O-NaCl system from the shell.
#include <iostream>
#include <string>
#include <vector>

#include "shell/ShellProgram.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return brinovex::ShellProgram::run(arguments, std::cout, std::cerr);
}
