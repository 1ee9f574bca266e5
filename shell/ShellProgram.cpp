#include "shell/ShellProgram.h"

#include <CLI/CLI.hpp>

#include "api/NumberFormat.h"
#include "api/PressureUnit.h"
#include "brinovex/ProjectVersion.h"
#include "shell/Answer.h"
#include "shell/BrineCommands.h"
#include "shell/CurveCommands.h"
#include "shell/HelpFormat.h"
#include "shell/InclusionCommands.h"
#include "shell/WaterCommand.h"

namespace brinovex {

int ShellProgram::run(const std::vector<std::string>& arguments, std::ostream& out,
                      std::ostream& err) {
    CLI::App app{
        "Quick numbers of the H2O-NaCl system and of single fluid inclusions, in °C, bar,\n"
        "wt.% NaCl and g/cm3.",
        "brinovex"};
    app.set_version_flag("--version", "brinovex " + std::string(projectVersion));
    app.require_subcommand(1);
    app.formatter(std::make_shared<HelpFormat>());

    Answer answer;
    PressureUnit pressureUnit;  // set while the arguments are parsed, before any answer
    BrineCommands::add(app, answer, pressureUnit);
    CurveCommands::add(app, answer, pressureUnit);
    WaterCommand::add(app, answer, pressureUnit);
    InclusionCommands::add(app, answer, pressureUnit);

    // --json and --digits before the subcommand or after it.
    bool json = false;
    std::string digits;
    // An option's text checked by what reads it: an error naming what it must be otherwise.
    const auto readBy = [](auto read, const std::string& mustBe, const std::string& name) {
        return CLI::Validator(
            [=](const std::string& text) { return read(text) ? std::string() : mustBe + text; }, "",
            name);
    };
    const CLI::Validator digitsAsked =
        readBy(NumberFormat::digitsAsked, "N must be 1 to 17 or all: ", "digits");
    const std::string digitsHelp =
        "digits printed: 1 to 17 or all (default 6, ± 2)";
    const CLI::Validator unitNamed =
        readBy(PressureUnit::named, "UNIT must be bar, MPa or kbar: ", "unit");
    const std::string unitHelp = "pressures read and printed in bar, MPa or kbar";
    const auto setUnit = [&pressureUnit](const std::string& text) {
        pressureUnit = *PressureUnit::named(text);
    };
    app.add_flag("--json", json, "print the answer as one JSON object");
    app.add_option("--digits", digits, digitsHelp)->check(digitsAsked)->type_name("N|all");
    app.add_option_function<std::string>("--pressure-unit", setUnit, unitHelp)
        ->check(unitNamed)
        ->type_name("UNIT");
    for (CLI::App* command : app.get_subcommands({})) {
        command->add_flag("--json", json, "one JSON object; a refusal as {\"refusal\": ...}");
        command->add_option("--digits", digits, digitsHelp)->check(digitsAsked)->type_name("N|all");
        command->add_option_function<std::string>("--pressure-unit", setUnit, unitHelp)
            ->check(unitNamed)
            ->type_name("UNIT");
    }
    app.footer(
        "Run brinovex SUBCOMMAND --help for its arguments and an example.\n"
        "Exit status: 0 answered, 1 refused (the reason on standard error),\n"
        "2 wrong arguments.\n"
        "See man brinovex.");

    // A misspelt subcommand would otherwise be reported as a missing one.
    const auto named = [&app](const std::string& name) {
        for (const CLI::App* command : app.get_subcommands({})) {
            if (command->check_name(name)) return true;
        }
        return false;
    };
    if (!arguments.empty() && !arguments.front().starts_with("-") && !named(arguments.front())) {
        err << "There is no subcommand " << arguments.front()
            << ".\nRun with --help for more information.\n";
        return wrongUsage;
    }
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e, out, err);
        return status == 0 ? answered : wrongUsage;
    }
    if (json) {
        out << answer.json(pressureUnit);
        return answer.isRefused() ? refused : answered;
    }
    if (answer.isRefused()) {
        err << "brinovex " << app.get_subcommands().front()->get_name() << ": " << answer.refusal()
            << "\n";
        return refused;
    }
    if (digits.empty()) {
        out << answer.text(Answer::valueDigits, Answer::spreadDigits, pressureUnit);
    } else {
        const int n = *NumberFormat::digitsAsked(digits);
        out << answer.text(n, n, pressureUnit);
    }
    return answered;
}

}  // namespace brinovex
