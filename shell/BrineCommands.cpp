#include "shell/BrineCommands.h"

#include <memory>

#include "api/Brine.h"
#include "shell/StateArguments.h"

namespace brinovex {

namespace {

std::string brineAt(const StateArguments& in) {
    return "brine of " + Answer::shown(in.salinity()) + " wt.% NaCl at " +
           Answer::shown(in.temperature()) + " °C and " + in.pressureShown();
}

Answer density(const StateArguments& in) {
    const double t = in.temperature(), p = in.pressure(), s = in.salinity();
    const Brine::State state = std::make_unique<Brine>()->at(t, p, s, *in.unit);
    if (!state.refusal.empty()) return Answer::refused(state.refusal);
    Answer answer;
    in.ask(answer, brineAt(in));
    answer.text("phase", "phase", state.phase);
    answer.text("fluid", "fluid", state.fluid);
    answer.number("density", "density_gcm3", state.density, "g/cm3");
    answer.number("molar volume", "molar_volume_cm3mol", state.molarVolume, "cm3/mol");
    answer.number("enthalpy", "enthalpy_jkg", state.enthalpy, "J/kg");
    answer.number("heat capacity", "heat_capacity_jkgk", state.heatCapacity, "J/(kg K)");
    return answer;
}

Answer phase(const StateArguments& in) {
    const double t = in.temperature(), p = in.pressure(), s = in.salinity();
    std::string refusal;
    const std::string phase = std::make_unique<PhaseCurves>()->phaseAt(t, p, s, refusal, *in.unit);
    if (!refusal.empty()) return Answer::refused(refusal);
    Answer answer;
    in.ask(answer, brineAt(in));
    answer.text("phase", "phase", phase);
    return answer;
}

Answer boiling(const StateArguments& in) {
    const double t = in.temperature(), s = in.salinity();
    const PhaseCurves::Pressure p = std::make_unique<PhaseCurves>()->bubblePressure(t, s, *in.unit);
    if (!p.refusal.empty()) return Answer::refused(p.refusal);
    Answer answer;
    in.ask(answer, "brine of " + Answer::shown(s) + " wt.% NaCl starting to boil at " +
                       Answer::shown(t) + " °C");
    answer.number("pressure", "pressure_bar", p.pressure, "bar");
    return answer;
}

}  // namespace

void BrineCommands::add(CLI::App& app, Answer& answer, const PressureUnit& unit) {
    StateArguments::add(
        app, answer, unit,
        {{"density", "brine density, enthalpy, heat capacity at T, P, S", "TPS",
          "Density, molar volume, enthalpy and heat capacity of the homogeneous fluid,\n"
          "all of one fluid, which 'fluid' names. Inside a two-phase field they are those\n"
          "of the metastable fluid: the superheated liquid or supercooled vapour\n"
          "(fluid: metastable liquid, metastable vapour). Refused where the models give\n"
          "no finite, positive density or no finite enthalpy.\n"
          "Example: a 10 wt.% NaCl brine at 200 °C and 500 bar\n"
          "  brinovex density 200 500 10",
          density},
         {"phase", "the phases present at T, P, S", "TPS",
          "Answers liquid, vapour, supercritical fluid (above the critical curve, at or\n"
          "above the critical temperature of its salinity), liquid + vapour,\n"
          "liquid + halite or vapour + halite.\n"
          "Example: 20 wt.% NaCl at 400 °C and 250 bar\n"
          "  brinovex phase 400 250 20",
          phase},
         {"boiling", "pressure at which a brine starts to boil at T", "TS",
          "The bubble-point pressure: the brine's composition lies on the liquid branch\n"
          "of the vapour-liquid surface.\n"
          "Example: a 10 wt.% NaCl brine at 300 °C\n"
          "  brinovex boiling 300 10",
          boiling}});
}

}  // namespace brinovex
