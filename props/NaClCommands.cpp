#include "props/NaClCommands.h"

#include <functional>
#include <type_traits>
#include <vector>

#include "phaserelations/CriticalCurve.h"
#include "phaserelations/HaliteLiquidus.h"
#include "phaserelations/HaliteSaturatedVapor.h"
#include "phaserelations/VLHCurve.h"
#include "properties/Halite.h"
#include "properties/HaliteMeltingCurve.h"
#include "properties/HaliteSublimationCurve.h"
#include "properties/LiquidNaCl.h"
#include "properties/NaClBoilingCurve.h"
#include "properties/NaClVapor.h"

namespace brinovex {

namespace {

// One output of a model and the name it is printed under.
template <class Model>
struct Printed {
    const char* name;
    double Model::*field;
};

// Builds the model on the typed temperature and, where it watches one, pressure; updates it
// once and prints the outputs in the given order. The NaCl vapour-pressure curves watch a
// pressure they never read and take none from the command line.
template <class Model>
std::function<void(const std::vector<double>&, PropsOutput&)> printing(
    std::vector<Printed<Model>> outputs) {
    return [outputs](const std::vector<double>& values, PropsOutput& out) {
        double t = values[0];
        double p = values.size() > 1 ? values[1] : 0.0;
        const auto print = [&outputs, &out](Model& model) {
            model.Update();
            for (const auto& output : outputs) out.print(output.name, model.*output.field);
        };
        if constexpr (std::is_constructible_v<Model, const double*, const double*>) {
            Model model(&t, &p);
            print(model);
        } else {
            Model model(&t);
            print(model);
        }
    };
}

void runVLH(const std::vector<double>& values, PropsOutput& out) {
    double t = values[0];
    VLHCurve curve(&t);
    curve.Update();
    out.print("tau", curve.tau);
    out.print("p", curve.p);
    out.print("dpdt", curve.dpdt);
    out.print("d2pdt2", curve.d2pdt2);
    out.print("Tmax", curve.Tmax());
    out.print("Pmax", curve.Pmax());
}

}  // namespace

std::vector<PropsCommand> naclCommands() {
    return {
        {"critical",
         {"T_C"},
         "critical curve: pressure (bar), composition (mole fraction) and their slopes",
         printing<CriticalCurve>({{"p", &CriticalCurve::p},
                                  {"x", &CriticalCurve::x},
                                  {"dpdt", &CriticalCurve::dpdt},
                                  {"dxdt", &CriticalCurve::dxdt}})},
        {"vlh",
         {"T_C"},
         "vapour + liquid + halite curve: pressure (bar), its slopes, location of its maximum",
         runVLH},
        {"halite",
         {"T_C", "P_bar"},
         "halite: density (kg/m3), volume (cm3/mol), expansivity, compressibility, cp, h (J/kg)",
         printing<Halite>({{"rho", &Halite::rho},
                           {"v", &Halite::v},
                           {"alfa", &Halite::alfa},
                           {"beta", &Halite::beta},
                           {"cp", &Halite::cp},
                           {"h", &Halite::h},
                           {"dhdp", &Halite::dhdp}})},
        {"liquidnacl",
         {"T_C", "P_bar"},
         "liquid NaCl: volume (cm3/mol), density (kg/m3), expansion, compressibility, cp, h",
         printing<LiquidNaCl>({{"v", &LiquidNaCl::v},
                               {"rho", &LiquidNaCl::rho},
                               {"dvdt", &LiquidNaCl::dvdt},
                               {"alfa", &LiquidNaCl::alfa},
                               {"kappa", &LiquidNaCl::kappa},
                               {"cp", &LiquidNaCl::cp},
                               {"h", &LiquidNaCl::h},
                               {"dhdp", &LiquidNaCl::dhdp}})},
        {"naclvapor",
         {"T_C", "P_bar"},
         "NaCl vapour (ideal gas): volume (cm3/mol), density (kg/m3), cp, h (J/kg)",
         printing<NaClVapor>({{"v", &NaClVapor::v},
                              {"rho", &NaClVapor::rho},
                              {"alfa", &NaClVapor::alfa},
                              {"cp", &NaClVapor::cp},
                              {"h", &NaClVapor::h},
                              {"dhdp", &NaClVapor::dhdp}})},
        {"melting",
         {"T_C", "P_bar"},
         "halite melting curve: melting temperature and pressure, liquid NaCl on the curve",
         printing<HaliteMeltingCurve>({{"tMelt", &HaliteMeltingCurve::tMelt},
                                       {"pMelt", &HaliteMeltingCurve::pMelt},
                                       {"dvMelt", &HaliteMeltingCurve::dvMelt},
                                       {"vLiqMelt", &HaliteMeltingCurve::vLiqMelt},
                                       {"vLiqPMelt", &HaliteMeltingCurve::vLiqPMelt},
                                       {"dhMelt", &HaliteMeltingCurve::dhMelt},
                                       {"hLiqMelt", &HaliteMeltingCurve::hLiqMelt},
                                       {"dvLiqdpMelt", &HaliteMeltingCurve::dvLiqdpMelt}})},
        {"boiling",
         {"T_C"},
         "vapour pressure of liquid NaCl (bar) with the liquid and vapour on the curve",
         printing<NaClBoilingCurve>({{"pBoil", &NaClBoilingCurve::pBoil},
                                     {"dpdt", &NaClBoilingCurve::dpdt},
                                     {"vLiq", &NaClBoilingCurve::vLiq},
                                     {"rhoLiq", &NaClBoilingCurve::rhoLiq},
                                     {"vVap", &NaClBoilingCurve::vVap},
                                     {"rhoVap", &NaClBoilingCurve::rhoVap},
                                     {"hLiq", &NaClBoilingCurve::hLiq},
                                     {"hVap", &NaClBoilingCurve::hVap},
                                     {"cpLiq", &NaClBoilingCurve::cpLiq},
                                     {"cpVap", &NaClBoilingCurve::cpVap},
                                     {"dv", &NaClBoilingCurve::dv},
                                     {"dh", &NaClBoilingCurve::dh}})},
        {"sublimation",
         {"T_C"},
         "sublimation pressure of halite (bar) with the halite and vapour on the curve",
         printing<HaliteSublimationCurve>({{"pSubl", &HaliteSublimationCurve::pSubl},
                                           {"dpdt", &HaliteSublimationCurve::dpdt},
                                           {"vHal", &HaliteSublimationCurve::vHal},
                                           {"rhoHal", &HaliteSublimationCurve::rhoHal},
                                           {"vVap", &HaliteSublimationCurve::vVap},
                                           {"rhoVap", &HaliteSublimationCurve::rhoVap},
                                           {"hHal", &HaliteSublimationCurve::hHal},
                                           {"hVap", &HaliteSublimationCurve::hVap},
                                           {"cpHal", &HaliteSublimationCurve::cpHal},
                                           {"cpVap", &HaliteSublimationCurve::cpVap},
                                           {"dh", &HaliteSublimationCurve::dh},
                                           {"dv", &HaliteSublimationCurve::dv}})},
        {"liquidus",
         {"T_C", "P_bar"},
         "halite-saturated liquid: composition (mole fraction), volume, density (g/cm3), h, cp",
         printing<HaliteLiquidus>({{"x", &HaliteLiquidus::x},
                                   {"dxdt", &HaliteLiquidus::dxdt},
                                   {"dxdp", &HaliteLiquidus::dxdp},
                                   {"v", &HaliteLiquidus::v},
                                   {"dvdt", &HaliteLiquidus::dvdt},
                                   {"dvdp", &HaliteLiquidus::dvdp},
                                   {"rho", &HaliteLiquidus::rho},
                                   {"h", &HaliteLiquidus::h},
                                   {"cp", &HaliteLiquidus::cp}})},
        {"hsvapor",
         {"T_C", "P_bar"},
         "vapour of halite-saturated liquid: composition (mole fraction) and dx/dT",
         printing<HaliteSaturatedVapor>(
             {{"x", &HaliteSaturatedVapor::x}, {"dxdt", &HaliteSaturatedVapor::dxdt}})},
    };
}

}  // namespace brinovex
