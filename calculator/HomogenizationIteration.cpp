#include "calculator/HomogenizationIteration.h"

#include <cmath>

#include "calculator/Composition.h"

namespace brinovex {

HomogenizationIteration::Result HomogenizationIteration::run(
    InclusionModels& models, const ThreePhase::VapourFirst& start, double t2,
    const std::function<void(const Step&)>& onStep) {
    const double wl1 = start.wl1;
    const double rl1 = start.rl1;
    const double rh = start.rh;
    HaliteLiquidus& liquidus = models.liquidus;
    MixtureVolumetrics& mixture = models.mixture;

    Result result{};
    models.T = t2;
    models.P = startPressure;
    double r = 1.0;
    int n = 0;
    double S = 0.0;
    double rhoL = 0.0;
    // A residual that is not a number fails this test and ends the loop.
    while (std::fabs(r) > tolerance) {
        liquidus.Update();
        models.X = liquidus.x;
        S = Composition::weightPercent(models.X);
        rhoL = models.mixtureDensity();

        // Bulk density at T1 of liquid (wl1) and halite mixed to the bulk salinity S:
        // 1/[(1 - m)/rh + m/rl1] with m = (100 - S)/(100 - wl1) the liquid mass fraction.
        const double Q = rl1 * wl1 + rh * S - 100 * rh - rl1 * S;
        const double rhoB = (wl1 - 100) * rl1 * rh / Q;
        r = rhoL - rhoB;
        onStep({n, models.P, r});
        if (std::fabs(r) <= tolerance) break;

        // Pressure derivatives at T2 along the liquidus.
        const double X = models.X;
        const double M = 18.015 + X * 58.443 - X * 18.015;
        const double dwdP = liquidus.dxdp * 100 * 58.443 * 18.015 / M / M;
        const double dVdP = mixture.dvdp + liquidus.dxdp * mixture.dvdx;
        const double v = mixture.v;
        const double drhoLdP = -1000 * ((1 - X) * 18.015 + X * 58.443) * dVdP / v / v;
        const double drhoBdP = (100 - wl1) * rl1 * rh / std::pow(Q, 2.0) * (rh * dwdP - rl1 * dwdP);

        models.P = models.P - r / (drhoLdP - drhoBdP);
        n = n + 1;
        if (n > lastStep) {
            result.stepLimitReached = true;
            break;
        }
    }

    // S is the weight percent of the last evaluated composition, which X still holds: the
    // bulk salinity of the result and of the volume fractions at T1.
    result.inclusion = {t2, models.P, models.X, S, rhoL};
    result.salinity = S;
    result.liquidDensity = rhoL;
    const double m = (S - 100) / (wl1 - 100);
    result.liquidFractionAtT1 = (m / rl1) / ((1 - m) / rh + m / rl1);
    return result;
}

}  // namespace brinovex
