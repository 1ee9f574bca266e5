#include "shell/StateArguments.h"

#include "shell/NumberOption.h"

namespace brinovex {

void StateArguments::addTemperature(CLI::App& command, const std::string& description) {
    NumberOption::add(command, "T,--t", t, description, "T_C");
}

void StateArguments::addPressure(CLI::App& command, const std::string& description) {
    NumberOption::add(command, "P,--p", p, description, "P_bar");
}

void StateArguments::addSalinity(CLI::App& command, const std::string& description,
                                 bool plain) {
    NumberOption::add(command, plain ? "S,--salinity" : "--salinity", s, description, "S_wt");
}

double StateArguments::temperature() const {
    return NumberOption::required(t, "a temperature (T or --t)");
}

double StateArguments::pressure() const {
    return NumberOption::required(p, "a pressure (P or --p)");
}

double StateArguments::salinity() const {
    return NumberOption::required(s, "a salinity (S or --salinity)");
}

void StateArguments::ask(Answer& answer, const std::string& title) const {
    answer.title(title);
    if (t) answer.input("temperature_c", *t);
    if (p) answer.input("pressure_bar", *p);
    if (s) answer.input("salinity_wt", *s);
}

}  // namespace brinovex
