#include "props/MixtureCommands.h"

#include "mixture/MixtureVolumetrics.h"

namespace brinovex {

namespace {

constexpr double molarMassWater = 18.015;  // g/mol
constexpr double molarMassNaCl = 58.443;   // g/mol

void runMixture(const std::vector<double>& values, PropsOutput& out) {
    double t = values[0], p = values[1], x = values[2];
    MixtureVolumetrics mixture(&t, &p, &x);
    mixture.Update();
    out.print("v", mixture.v);
    out.print("dvdt", mixture.dvdt);
    out.print("dvdp", mixture.dvdp);
    out.print("dvdx", mixture.dvdx);
    out.print("h", mixture.h());
    out.print("cp", mixture.cp());
    // Mass density in kg/m3 from the molar volume in cm3/mol.
    out.print("rho", 1000.0 * ((1.0 - x) * molarMassWater + x * molarMassNaCl) / mixture.v);
}

}  // namespace

std::vector<PropsCommand> mixtureCommands() {
    return {{"mixture",
             {"T_C", "P_bar", "X"},
             "H2O-NaCl fluid: molar volume (cm3/mol), its derivatives, enthalpy "
             "(J/kg), cp, "
             "density (kg/m3)",
             runMixture}};
}

}  // namespace brinovex
