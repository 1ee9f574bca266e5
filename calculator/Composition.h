#pragma once

namespace brinovex {

// Conversions between the ways a salinity is stated: weight percent NaCl (grams of NaCl in
// 100 g of solution), mole fraction NaCl, and the mass density of a fluid of known molar
// volume. Molar masses 18.015 g/mol (H2O) and 58.443 g/mol (NaCl).
class Composition {
  public:
    static constexpr double molarMassWater = 18.015;  // g/mol
    static constexpr double molarMassNaCl = 58.443;   // g/mol

    // Salinity (wt.% NaCl) from the final ice-melting temperature, either sign: the 1993
    // freezing-point-depression cubic, applied to any depression as it stands.
    static double salinityFromIceMelting(double meltingTemperature);

    static double moleFraction(double weightPercent);
    static double weightPercent(double moleFraction);
    // mol NaCl per kg of water: 100 g of solution hold wt g of NaCl in 100 - wt g of water.
    static double molality(double weightPercent);

    // kg/m3 of a fluid with mole fraction x and molar volume v in cm3/mol.
    static double massDensity(double x, double v);
};

}  // namespace brinovex
