// brinovex_props MODEL NUMBER...: evaluates one model once on fresh objects and prints
// every output as `name = value` with 17 significant digits.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "props/MixtureCommands.h"
#include "props/NaClCommands.h"
#include "props/PropsCommand.h"
#include "props/SurfaceCommands.h"
#include "props/WaterCommands.h"

namespace {

using brinovex::PropsCommand;

std::vector<PropsCommand> allCommands() {
    std::vector<PropsCommand> commands;
    for (auto list : {brinovex::waterCommands(), brinovex::naclCommands(),
                      brinovex::surfaceCommands(), brinovex::mixtureCommands()}) {
        for (auto& command : list) commands.push_back(std::move(command));
    }
    return commands;
}

std::string usageOf(const PropsCommand& command) {
    std::string text = "brinovex_props " + command.name;
    for (const auto& argument : command.arguments) text += " " + argument;
    return text;
}

int refuse(const std::string& problem, const std::string& usage) {
    std::cerr << "brinovex_props: " << problem << "; usage: " << usage << '\n';
    return 2;
}

void printHelp(const std::vector<PropsCommand>& commands) {
    std::cout << "usage: brinovex_props MODEL NUMBER...\n"
                 "Evaluates one model once and prints each output as `name = value`.\n"
                 "Units: T_C in degrees Celsius, T_K in kelvin, P_bar in bar, p_Pa in pascal,\n"
                 "d_kgm3 in kg/m3, X in mole fraction NaCl.\n\nmodels:\n";
    for (const auto& command : commands) {
        std::string line = "  " + command.name;
        for (const auto& argument : command.arguments) line += " " + argument;
        if (line.size() < 30) line.resize(30, ' ');
        std::cout << line << "  " << command.description << '\n';
    }
}

// A whole argument must be a number; strtod accepts the forms a scientist types
// (350, -21.2, 3.5e2) and also nan and inf, which the models answer as they answer.
bool parseNumber(const char* text, double& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && errno != ERANGE;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<PropsCommand> commands = allCommands();
    const std::string generalUsage = "brinovex_props MODEL NUMBER... (brinovex_props --help lists the models)";
    if (argc < 2) return refuse("no model given", generalUsage);

    const std::string name = argv[1];
    if (name == "--help" || name == "-h") {
        printHelp(commands);
        return 0;
    }
    const PropsCommand* command = nullptr;
    for (const auto& candidate : commands) {
        if (candidate.name == name) command = &candidate;
    }
    if (command == nullptr) return refuse("unknown model '" + name + "'", generalUsage);

    const std::size_t expected = command->arguments.size();
    const std::size_t given = static_cast<std::size_t>(argc - 2);
    if (given != expected) {
        return refuse("model '" + name + "' takes " + std::to_string(expected) + " number" +
                          (expected == 1 ? "" : "s") + ", got " + std::to_string(given),
                      usageOf(*command));
    }
    std::vector<double> values(expected);
    for (std::size_t i = 0; i < expected; ++i) {
        if (!parseNumber(argv[i + 2], values[i])) {
            return refuse("argument " + command->arguments[i] + " '" + argv[i + 2] +
                              "' is not a number",
                          usageOf(*command));
        }
    }
    brinovex::PropsOutput out(std::cout);
    command->run(values, out);
    return 0;
}
