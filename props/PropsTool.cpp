#include "props/PropsTool.h"

#include <cstdio>

#include "brinovex/ProjectVersion.h"
#include "calculator/NumberText.h"
#include "props/MixtureCommands.h"
#include "props/NaClCommands.h"
#include "props/SurfaceCommands.h"
#include "props/WaterCommands.h"

namespace brinovex {

namespace {

const std::string generalUsage =
    "brinovex_props MODEL NUMBER... (brinovex_props --help lists the models)";

std::string usageOf(const PropsCommand& command) {
    std::string text = "brinovex_props " + command.name;
    for (const auto& argument : command.arguments) text += " " + argument;
    return text;
}

// An argument as the refusal shows it: printable ASCII as typed, every other byte escaped,
// so that the refusal stays one line and no control sequence reaches the terminal.
std::string shown(const std::string& argument) {
    std::string text;
    for (const unsigned char c : argument) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            text += escaped;
        }
    }
    return text;
}

int refuse(std::ostream& err, const std::string& problem, const std::string& usage) {
    err << "brinovex_props: " << problem << "; usage: " << usage << '\n';
    return 2;
}

// A whole argument must be a finite decimal number, read as the console and the batch read it.
bool parseNumber(const std::string& text, double& value) {
    const auto number = NumberText::parse(text);
    if (number) value = *number;
    return number.has_value();
}

}  // namespace

PropsTool::PropsTool() {
    for (auto list : {waterCommands(), naclCommands(), surfaceCommands(), mixtureCommands()}) {
        for (auto& command : list) commands_.push_back(std::move(command));
    }
}

int PropsTool::run(const std::vector<std::string>& arguments, std::ostream& out,
                   std::ostream& err) const {
    if (arguments.empty()) return refuse(err, "no model given", generalUsage);

    const std::string& name = arguments[0];
    if (name == "--help" || name == "-h") {
        printHelp(out);
        return 0;
    }
    if (name == "--version") {
        out << "brinovex_props " << projectVersion << '\n';
        return 0;
    }
    const PropsCommand* command = nullptr;
    for (const auto& candidate : commands_) {
        if (candidate.name == name) command = &candidate;
    }
    if (command == nullptr) return refuse(err, "unknown model '" + shown(name) + "'", generalUsage);

    const std::size_t expected = command->arguments.size();
    const std::size_t given = arguments.size() - 1;
    if (given != expected) {
        return refuse(err,
                      "model '" + name + "' takes " + std::to_string(expected) + " number" +
                          (expected == 1 ? "" : "s") + ", got " + std::to_string(given),
                      usageOf(*command));
    }
    std::vector<double> values(expected);
    for (std::size_t i = 0; i < expected; ++i) {
        if (!parseNumber(arguments[i + 1], values[i])) {
            return refuse(err,
                          "argument " + command->arguments[i] + " '" + shown(arguments[i + 1]) +
                              "' is not a number",
                          usageOf(*command));
        }
    }
    PropsOutput output(out);
    command->run(values, output);
    return 0;
}

void PropsTool::printHelp(std::ostream& out) const {
    out << "usage: brinovex_props MODEL NUMBER...\n"
           "       brinovex_props --help | --version\n"
           "Evaluates one model once and prints each output as `name = value`.\n"
           "Units: T_C in degrees Celsius, T_K in kelvin, P_bar in bar, p_Pa in pascal,\n"
           "d_kgm3 in kg/m3, X in mole fraction NaCl.\n\nmodels:\n";
    for (const auto& command : commands_) {
        std::string line = "  " + command.name;
        for (const auto& argument : command.arguments) line += " " + argument;
        if (line.size() < 30) line.resize(30, ' ');
        out << line << "  " << command.description << '\n';
    }
}

}  // namespace brinovex
