#include "calculator/Composition.h"

#include <cmath>

namespace brinovex {

double Composition::salinityFromIceMelting(double meltingTemperature) {
    const double depression = std::fabs(meltingTemperature);
    return ((0.000557 * depression - 0.0442) * depression + 1.78) * depression;
}

double Composition::moleFraction(double weightPercent) {
    return (weightPercent / molarMassNaCl) /
           ((100 - weightPercent) / molarMassWater + weightPercent / molarMassNaCl);
}

double Composition::weightPercent(double moleFraction) {
    return 100 * (moleFraction * molarMassNaCl) /
           ((1 - moleFraction) * molarMassWater + moleFraction * molarMassNaCl);
}

double Composition::molality(double weightPercent) {
    return 1000 * weightPercent / (molarMassNaCl * (100 - weightPercent));
}

double Composition::massDensity(double x, double v) {
    return 1000 * ((1 - x) * molarMassWater + x * molarMassNaCl) / v;
}

}  // namespace brinovex
