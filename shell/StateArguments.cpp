#include "shell/StateArguments.h"

#include <memory>

#include "shell/NumberOption.h"

namespace brinovex {

void StateArguments::add(CLI::App& app, Answer& answer, const PressureUnit& unit,
                         const std::vector<Command>& commands) {
    for (const Command& c : commands) {
        const auto in = std::make_shared<StateArguments>();
        in->unit = &unit;
        CLI::App* command = app.add_subcommand(c.name, c.description);
        for (const char argument : c.arguments) {
            if (argument == 'T') {
                NumberOption::add(*command, "T,--t", in->t, "temperature, °C", "T_C");
            } else if (argument == 'P') {
                NumberOption::add(*command, "P,--p", in->p, "pressure, bar (or --pressure-unit)", "P");
            } else {
                NumberOption::add(*command, argument == 'S' ? "S,--salinity" : "--salinity", in->s,
                                  "salinity, wt.% NaCl", "S_wt");
            }
        }
        command->footer(c.footer);
        command->callback([in, &answer, compute = c.answer] { answer = compute(*in); });
    }
}

double StateArguments::temperature() const {
    return NumberOption::required(t, "a temperature (T or --t)");
}

double StateArguments::pressure() const {
    const double given = NumberOption::required(p, "a pressure (P or --p)");
    return unit ? unit->toBar(given) : given;
}

std::string StateArguments::pressureShown() const {
    return Answer::shown(NumberOption::required(p, "a pressure (P or --p)")) + " " +
           (unit ? unit->symbol() : "bar");
}

double StateArguments::salinity() const {
    return NumberOption::required(s, "a salinity (S or --salinity)");
}

void StateArguments::ask(Answer& answer, const std::string& title) const {
    answer.title(title);
    if (t) answer.input("temperature_c", *t);
    if (p) answer.input(std::string("pressure_") + (unit ? unit->key() : "bar"), *p);
    if (s) answer.input("salinity_wt", *s);
}

}  // namespace brinovex
