#pragma once

#include <ostream>
#include <string>

namespace brinovex {

// Writes the property tool's answer: one `name = value` line per output, doubles with
// 17 significant digits so that every bit of the value can be read back.
class PropsOutput {
public:
    explicit PropsOutput(std::ostream& out);

    void print(const std::string& name, double value);
    void print(const std::string& name, int value);

private:
    std::ostream& out_;
};

}  // namespace brinovex
