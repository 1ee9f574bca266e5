#include "props/PropsOutput.h"

#include <cstdio>

namespace brinovex {

PropsOutput::PropsOutput(std::ostream& out) : out_(out) {}

void PropsOutput::print(const std::string& name, double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    out_ << name << " = " << text << '\n';
}

void PropsOutput::print(const std::string& name, int value) {
    out_ << name << " = " << value << '\n';
}

}  // namespace brinovex
