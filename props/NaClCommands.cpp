#include "props/NaClCommands.h"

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

void runCritical(const std::vector<double>& values, PropsOutput& out) {
    double t = values[0];
    CriticalCurve curve(&t);
    curve.Update();
    out.print("p", curve.p);
    out.print("x", curve.x);
    out.print("dpdt", curve.dpdt);
    out.print("dxdt", curve.dxdt);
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

void runHalite(const std::vector<double>& values, PropsOutput& out) {
    double t = values[0], p = values[1];
    Halite halite(&t, &p);
    halite.Update();
    out.print("rho", halite.rho);
    out.print("v", halite.v);
    out.print("alfa", halite.alfa);
    out.print("beta", halite.beta);
    out.print("cp", halite.cp);
    out.print("h", halite.h);
    out.print("dhdp", halite.dhdp);
}

void runLiquidNaCl(const std::vector<double>& values, PropsOutput& out) {
    double t = values[0], p = values[1];
    LiquidNaCl liquid(&t, &p);
    liquid.Update();
    out.print("v", liquid.v);
    out.print("rho", liquid.rho);
    out.print("dvdt", liquid.dvdt);
    out.print("alfa", liquid.alfa);
    out.print("kappa", liquid.kappa);
    out.print("cp", liquid.cp);
    out.print("h", liquid.h);
    out.print("dhdp", liquid.dhdp);
}

void runNaClVapor(const std::vector<double>& values, PropsOutput& out) {
    double t = values[0], p = values[1];
    NaClVapor vapor(&t, &p);
    vapor.Update();
    out.print("v", vapor.v);
    out.print("rho", vapor.rho);
    out.print("alfa", vapor.alfa);
    out.print("cp", vapor.cp);
    out.print("h", vapor.h);
    out.print("dhdp", vapor.dhdp);
}

void runMelting(const std::vector<double>& values, PropsOutput& out) {
    double t = values[0], p = values[1];
    HaliteMeltingCurve curve(&t, &p);
    curve.Update();
    out.print("tMelt", curve.tMelt);
    out.print("pMelt", curve.pMelt);
    out.print("dvMelt", curve.dvMelt);
    out.print("vLiqMelt", curve.vLiqMelt);
    out.print("vLiqPMelt", curve.vLiqPMelt);
    out.print("dhMelt", curve.dhMelt);
    out.print("hLiqMelt", curve.hLiqMelt);
    out.print("dvLiqdpMelt", curve.dvLiqdpMelt);
}

// The vapour-pressure curves are functions of temperature alone; the pressure they are
// built on is never read.
void runBoiling(const std::vector<double>& values, PropsOutput& out) {
    double t = values[0], p = 0;
    NaClBoilingCurve curve(&t, &p);
    curve.Update();
    out.print("pBoil", curve.pBoil);
    out.print("dpdt", curve.dpdt);
    out.print("vLiq", curve.vLiq);
    out.print("rhoLiq", curve.rhoLiq);
    out.print("vVap", curve.vVap);
    out.print("rhoVap", curve.rhoVap);
    out.print("hLiq", curve.hLiq);
    out.print("hVap", curve.hVap);
    out.print("cpLiq", curve.cpLiq);
    out.print("cpVap", curve.cpVap);
    out.print("dv", curve.dv);
    out.print("dh", curve.dh);
}

void runSublimation(const std::vector<double>& values, PropsOutput& out) {
    double t = values[0], p = 0;
    HaliteSublimationCurve curve(&t, &p);
    curve.Update();
    out.print("pSubl", curve.pSubl);
    out.print("dpdt", curve.dpdt);
    out.print("vHal", curve.vHal);
    out.print("rhoHal", curve.rhoHal);
    out.print("vVap", curve.vVap);
    out.print("rhoVap", curve.rhoVap);
    out.print("hHal", curve.hHal);
    out.print("hVap", curve.hVap);
    out.print("cpHal", curve.cpHal);
    out.print("cpVap", curve.cpVap);
    out.print("dh", curve.dh);
    out.print("dv", curve.dv);
}

void runLiquidus(const std::vector<double>& values, PropsOutput& out) {
    double t = values[0], p = values[1];
    HaliteLiquidus liquidus(&t, &p);
    liquidus.Update();
    out.print("x", liquidus.x);
    out.print("dxdt", liquidus.dxdt);
    out.print("dxdp", liquidus.dxdp);
    out.print("v", liquidus.v);
    out.print("dvdt", liquidus.dvdt);
    out.print("dvdp", liquidus.dvdp);
    out.print("rho", liquidus.rho);
    out.print("h", liquidus.h);
    out.print("cp", liquidus.cp);
}

void runHaliteSaturatedVapor(const std::vector<double>& values, PropsOutput& out) {
    double t = values[0], p = values[1];
    HaliteSaturatedVapor vapor(&t, &p);
    vapor.Update();
    out.print("x", vapor.x);
    out.print("dxdt", vapor.dxdt);
}

}  // namespace

std::vector<PropsCommand> naclCommands() {
    return {
        {"critical",
         {"T_C"},
         "critical curve: pressure (bar), composition (mole fraction) and their slopes",
         runCritical},
        {"vlh",
         {"T_C"},
         "vapour + liquid + halite curve: pressure (bar), its slopes, location of its maximum",
         runVLH},
        {"halite",
         {"T_C", "P_bar"},
         "halite: density (kg/m3), volume (cm3/mol), expansivity, compressibility, cp, h (J/kg)",
         runHalite},
        {"liquidnacl",
         {"T_C", "P_bar"},
         "liquid NaCl: volume (cm3/mol), density (kg/m3), expansion, compressibility, cp, h",
         runLiquidNaCl},
        {"naclvapor",
         {"T_C", "P_bar"},
         "NaCl vapour (ideal gas): volume (cm3/mol), density (kg/m3), cp, h (J/kg)",
         runNaClVapor},
        {"melting",
         {"T_C", "P_bar"},
         "halite melting curve: melting temperature and pressure, liquid NaCl on the curve",
         runMelting},
        {"boiling",
         {"T_C"},
         "vapour pressure of liquid NaCl (bar) with the liquid and vapour on the curve",
         runBoiling},
        {"sublimation",
         {"T_C"},
         "sublimation pressure of halite (bar) with the halite and vapour on the curve",
         runSublimation},
        {"liquidus",
         {"T_C", "P_bar"},
         "halite-saturated liquid: composition (mole fraction), volume, density (g/cm3), h, cp",
         runLiquidus},
        {"hsvapor",
         {"T_C", "P_bar"},
         "vapour of halite-saturated liquid: composition (mole fraction) and dx/dT",
         runHaliteSaturatedVapor},
    };
}

}  // namespace brinovex
