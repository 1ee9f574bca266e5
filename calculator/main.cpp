// brinovex_inclusion: the fluid-inclusion calculator on the terminal.
#include <iostream>

#include "calculator/Dialogue.h"

int main() {
    brinovex::Dialogue dialogue(std::cin, std::cout);
    return dialogue.run();
}
