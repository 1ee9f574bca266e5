#include "shell/CurveCommands.h"

#include <memory>

#include "api/PhaseCurves.h"
#include "shell/StateArguments.h"

namespace brinovex {

namespace {

Answer solubility(const StateArguments& in) {
    const double t = in.temperature();
    const auto curves = std::make_unique<PhaseCurves>();
    const PhaseCurves::Solubility s =
        in.p ? curves->haliteSolubility(t, in.pressure(), *in.unit)
             : curves->haliteSolubilityOnThreePhaseCurve(t);
    if (!s.refusal.empty()) return Answer::refused(s.refusal);
    Answer answer;
    in.ask(answer, "halite-saturated liquid at " + Answer::shown(t) + " °C" +
                       (in.p ? " and " + in.pressureShown()
                             : " on the vapour + liquid + halite curve"));
    answer.number("salinity", "salinity_wt", s.salinity, "wt.% NaCl");
    if (!in.p) answer.number("pressure", "pressure_bar", s.pressure, "bar");
    return answer;
}

Answer critical(const StateArguments& in) {
    if (in.t && in.s) throw CLI::ValidationError("give a temperature or a salinity, not both");
    const auto curves = std::make_unique<PhaseCurves>();
    const PhaseCurves::CriticalPoint c =
        in.s ? curves->criticalPointOf(*in.s) : curves->criticalPointAt(in.temperature());
    // A number that reads as a salinity was most likely meant as one.
    if (!c.refusal.empty() && !in.s && *in.t > 0.0 && *in.t <= 100.0) {
        return Answer::refused(c.refusal + "; for the critical point of a brine of " +
                               Answer::shown(*in.t) + " wt.% NaCl: brinovex critical --salinity " +
                               Answer::shown(*in.t));
    }
    if (!c.refusal.empty()) return Answer::refused(c.refusal);
    Answer answer;
    in.ask(answer, in.s ? "critical point of " + Answer::shown(*in.s) + " wt.% NaCl"
                        : "critical point of H2O-NaCl at " + Answer::shown(*in.t) + " °C");
    if (!in.t) answer.number("temperature", "temperature_c", c.temperature, "°C");
    answer.number("pressure", "pressure_bar", c.pressure, "bar");
    if (!in.s) answer.number("salinity", "salinity_wt", c.salinity, "wt.% NaCl");
    answer.number("density", "density_gcm3", c.density, "g/cm3");
    return answer;
}

Answer threePhase(const StateArguments& in) {
    const double t = in.temperature();
    const PhaseCurves::Solubility s =
        std::make_unique<PhaseCurves>()->haliteSolubilityOnThreePhaseCurve(t);
    if (!s.refusal.empty()) return Answer::refused(s.refusal);
    Answer answer;
    in.ask(answer, "vapour + liquid + halite at " + Answer::shown(t) + " °C");
    answer.number("pressure", "pressure_bar", s.pressure, "bar");
    answer.number("liquid salinity", "liquid_salinity_wt", s.salinity, "wt.% NaCl");
    return answer;
}

Answer surface(const StateArguments& in) {
    const double t = in.temperature(), p = in.pressure();
    const PhaseCurves::Surface s = std::make_unique<PhaseCurves>()->surfaceAt(t, p, *in.unit);
    if (!s.refusal.empty()) return Answer::refused(s.refusal);
    Answer answer;
    in.ask(answer, "liquid and vapour coexisting at " + Answer::shown(t) + " °C and " +
                       in.pressureShown());
    answer.number("liquid salinity", "liquid_salinity_wt", s.liquidSalinity, "wt.% NaCl");
    answer.number("vapour salinity", "vapour_salinity_wt", s.vapourSalinity, "wt.% NaCl");
    return answer;
}

}  // namespace

void CurveCommands::add(CLI::App& app, Answer& answer, const PressureUnit& unit) {
    StateArguments::add(
        app, answer, unit,
        {{"solubility", "halite solubility at T (and P)", "TP",
          "The salinity of liquid saturated with halite at T and P; without P on the\n"
          "vapour + liquid + halite curve, where a brine that precipitates halite on\n"
          "cooling in an inclusion with a bubble lies.\n"
          "Examples: at 300 °C on the three-phase curve, and at 300 °C and 1000 bar\n"
          "  brinovex solubility 300\n"
          "  brinovex solubility 300 1000",
          solubility},
         {"critical", "critical point at T, or of a salinity", "Ts",
          "The critical point of H2O-NaCl at a temperature from 373.976 to 1000 °C, or the\n"
          "critical temperature, pressure and density of a brine of the salinity given.\n"
          "Examples: at 450 °C, and of a 15 wt.% NaCl brine\n"
          "  brinovex critical 450\n"
          "  brinovex critical --salinity 15",
          critical},
         {"vlh", "vapour + liquid + halite pressure at T", "T",
          "The pressure of the three-phase curve and the salinity of its liquid.\n"
          "Example: at 400 °C\n"
          "  brinovex vlh 400",
          threePhase},
         {"surface", "coexisting liquid and vapour at T, P", "TP",
          "The salinities of the liquid and the vapour branch of the vapour-liquid\n"
          "surface, where liquid and vapour coexist: between the vapour + liquid + halite\n"
          "pressure and the boiling pressure of water (below 373.976 °C) or the critical\n"
          "pressure (above).\n"
          "Example: at 500 °C and 400 bar\n"
          "  brinovex surface 500 400",
          surface}});
}

}  // namespace brinovex
