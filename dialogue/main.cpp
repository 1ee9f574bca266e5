// brinovex_inclusion: the fluid-inclusion calculator on the terminal. Started without
// arguments it asks its questions; every answer is typed there, none is taken from the
// command line, so that a stray argument cannot become a temperature.
#include <iostream>
#include <string_view>

#include "brinovex/ProjectVersion.h"
#include "dialogue/Dialogue.h"

namespace {

constexpr std::string_view usage = "usage: brinovex_inclusion [--help | --version]\n";

constexpr std::string_view help =
    "\n"
    "Salinity, bulk density, homogenization pressure and isochore of one H2O-NaCl fluid\n"
    "inclusion from the phase transitions measured under the microscope (final ice melting,\n"
    "halite dissolution, liquid-vapour homogenization).\n"
    "\n"
    "Started without arguments, it asks a fixed sequence of numbered questions on standard\n"
    "input; type each answer and press Enter, or pipe the answers in, several on a line\n"
    "separated by blanks. On request the results and the isochore are saved to a file of the\n"
    "name typed, in the current directory.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Exit status: 0 when the dialogue ends, whatever the inclusion gave; 1 when the result\n"
    "file cannot be written; 2 for any other argument. See man brinovex_inclusion.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 1) {
        brinovex::Dialogue dialogue(std::cin, std::cout);
        return dialogue.run();
    }
    const std::string_view argument = argv[1];
    if (argc == 2 && (argument == "--help" || argument == "-h")) {
        std::cout << usage << help;
        return 0;
    }
    if (argc == 2 && argument == "--version") {
        std::cout << "brinovex_inclusion " << brinovex::projectVersion << '\n';
        return 0;
    }
    std::cerr << "brinovex_inclusion: the answers are typed in the dialogue, not given as "
                 "arguments\n"
              << usage;
    return 2;
}
