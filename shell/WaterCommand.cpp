#include "shell/WaterCommand.h"

#include "api/PureWater.h"
#include "shell/StateArguments.h"

namespace brinovex {

namespace {

Answer boilingWater(const StateArguments& in) {
    const PureWater::Saturation s = in.t ? PureWater::saturationAtTemperature(*in.t)
                                         : PureWater::saturationAtPressure(in.pressure(), *in.unit);
    if (!s.refusal.empty()) return Answer::refused(s.refusal);
    Answer answer;
    in.ask(answer, in.t ? "water boiling at " + Answer::shown(*in.t) + " °C"
                        : "water boiling at " + in.pressureShown());
    if (in.t) {
        answer.number("pressure", "pressure_bar", s.pressure, "bar");
    } else {
        answer.number("temperature", "temperature_c", s.temperature, "°C");
    }
    answer.number("liquid density", "liquid_density_gcm3", s.liquidDensity, "g/cm3");
    answer.number("vapour density", "vapour_density_gcm3", s.vapourDensity, "g/cm3");
    return answer;
}

Answer water(const StateArguments& in) {
    if (!in.t && !in.p) {
        throw CLI::ValidationError("a temperature (T or --t), a pressure (--p) or both are needed");
    }
    if (!in.t || !in.p) return boilingWater(in);
    const PureWater::Density d = PureWater::at(*in.t, in.pressure(), *in.unit);
    if (!d.refusal.empty()) return Answer::refused(d.refusal);
    Answer answer;
    in.ask(answer, "water at " + Answer::shown(*in.t) + " °C and " + in.pressureShown());
    answer.text("phase", "phase", d.phase);
    answer.number("density", "density_gcm3", d.density, "g/cm3");
    return answer;
}

}  // namespace

void WaterCommand::add(CLI::App& app, Answer& answer, const PressureUnit& unit) {
    StateArguments::add(
        app, answer, unit,
        {{"water", "pure water at T, P; boiling at T or at P", "TP",
          "With T and P the density of water there; with T alone the boiling pressure\n"
          "and the densities of the saturated liquid and vapour; with --p alone the same\n"
          "at a pressure.\n"
          "Examples: at 300 °C and 1000 bar, boiling at 300 °C, boiling at 100 bar\n"
          "  brinovex water 300 1000\n"
          "  brinovex water 300\n"
          "  brinovex water --p 100",
          water}});
}

}  // namespace brinovex
