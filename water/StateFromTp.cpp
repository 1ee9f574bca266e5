#include "water/StateFromTp.h"

#include <cmath>

#include "water/Helmholtz.h"
#include "water/SaturationSolver.h"
#include "water/StoreState.h"

namespace brinovex {

namespace {

constexpr double kCriticalTemperature = 647.126;            // K
constexpr double kCriticalDensity = 0.32189;                // g/cm3
constexpr double kTriplePointT = 273.16;                    // K
constexpr double kTriplePointP = 0.0006117316720236433;     // MPa, this formulation's
constexpr double kScaledAboveT = 646.303775;                // K
constexpr double kSmallestDensity = 2.220446049250313e-16;  // g/cm3
constexpr double kLargestDensity = 1.8;                     // g/cm3
constexpr int kNewtonLimit = 20;
// Supercooled liquid water has been measured down to about 235 K; below that no continuation
// of the equation of state is asked for.
constexpr double kLowestMetastableT = 235.0;
// A Newton correction this small relative to the density is rounding: the pressure
// cannot be computed finer than this at low pressure in the liquid.
constexpr double kStalledUpdate = 1e-11;

// Melting and sublimation pressures of the ices, MPa, T in K.
double sublimationPressureIceIh(double T) {
    const double theta = T / 273.16;
    return 0.000611657 * std::exp(-13.928169 * (1.0 - std::pow(theta, -1.5)) +
                                  34.7078238 * (1.0 - std::pow(theta, -1.25)));
}

double meltingPressureIceIh(double T) {
    const double theta = T / 273.16;
    return 0.000611657 * (1.0 - 626000.0 * (1.0 - std::pow(theta, -3.0)) +
                          197135.0 * (1.0 - std::pow(theta, 21.2)));
}

// Ice III, V, VI or VII, whichever melts at T.
double meltingPressureHighPressureIce(double T) {
    if (T < 256.164) return 209.9 * (1.0 - 0.295252 * (1.0 - std::pow(T / 251.165, 60.0)));
    if (T < 273.31) return 350.1 * (1.0 - 1.18721 * (1.0 - std::pow(T / 256.164, 8.0)));
    if (T < 355.0) return 632.4 * (1.0 - 1.07476 * (1.0 - std::pow(T / 273.31, 4.6)));
    const double theta = T / 355.0;
    return 2216.0 *
           std::exp(1.73683 * (1.0 - 1.0 / theta) - 0.0544606 * (1.0 - std::pow(theta, 5.0)) +
                    8.06106e-08 * (1.0 - std::pow(theta, 22.0)));
}

double intoBounds(double rho, double lo, double hi) {
    if (rho < lo) return lo;
    if (rho > hi) return hi;
    return rho;
}

}  // namespace

bool validTp(double T, double p) {
    if (!(T >= 260.0 && T <= 2500.0 && p >= 1e-6 && p <= 3000.0)) return false;
    if (p < 209.9) {
        if (T <= 273.16 && p > sublimationPressureIceIh(T)) return p >= meltingPressureIceIh(T);
        return true;
    }
    return !(T <= 413.0 && p > meltingPressureHighPressureIce(T));
}

int phaseRegion(double T, double p) {
    if (T < kTriplePointT) return p <= kTriplePointP ? kVaporSide : kLiquidSide;
    const double ps = auxVaporPressure(T).p;
    // The auxiliary correlation decides wherever it is clearly off the curve; its margin
    // widens near the critical point, where it is least accurate.
    if (T > kScaledAboveT) {
        if (p > ps + 0.003) return kLiquidSide;
        if (p < ps - 0.007) return kVaporSide;
    } else {
        if (p > 1.00015 * ps) return kLiquidSide;
        if (p < 0.99985 * ps) return kVaporSide;
    }
    SaturationSolution solution;
    solveSaturationT(T, solution);
    if (T > kScaledAboveT) {
        if (p > solution.liq.p) return kLiquidSide;
        if (p < solution.vap.p) return kVaporSide;
        return kOnSaturation;
    }
    if (p > 1.000001 * solution.p) return kLiquidSide;
    if (p >= 0.999999 * solution.p) return kOnSaturation;
    return kVaporSide;
}

void densityBounds(double T, double rho, double& lo, double& hi) {
    lo = kSmallestDensity;
    hi = kLargestDensity;
    if (T >= kCriticalTemperature) return;
    const bool vapourSide = rho < kCriticalDensity;
    if (T > 620.0) {
        // The scaled coexistence curve, widened linearly toward the critical point.
        const double w = 0.657128 * std::pow(1.0 - T / kCriticalTemperature, 0.325) +
                         0.03 * (T - kCriticalTemperature) / 27.126;
        if (vapourSide) {
            hi = kCriticalDensity - w;
        } else {
            lo = kCriticalDensity + w;
        }
    } else if (vapourSide) {
        hi = std::exp(0.013 * T - 10.1);
    } else {
        lo = 1.2925 - 0.00117 * T;
    }
}

void densityNewton(double T, double p, double rho, double tol, Prop* prop) {
    double lo, hi;
    densityBounds(T, rho, lo, hi);
    HelmholtzState state;
    evalTemperatureTerms(T, state);
    double lastRelativeUpdate = 0.0;
    for (int update = 0; update < kNewtonLimit; ++update) {
        rho = intoBounds(rho, lo, hi);
        // The iterates need only the pressure and its slope; the converged density gets the
        // whole evaluation, whose pressure is the same to the bit.
        evalPressureTerms(T, rho, state);
        const double delta = state.p - p;
        if (std::fabs(delta / p) <= tol) {
            evalDensityTerms(T, rho, state);
            storeState(T, rho, state, prop);
            return;
        }
        const double step = delta / state.pD;
        lastRelativeUpdate = std::fabs(step / rho);
        rho = rho - step;
    }
    // At low pressure in the liquid the tolerance can be finer than the rounding of the
    // computed pressure; an iteration whose corrections have shrunk to rounding has
    // converged all the same.
    if (lastRelativeUpdate <= kStalledUpdate) {
        rho = intoBounds(rho, lo, hi);
        evalDensityTerms(T, rho, state);
        storeState(T, rho, state, prop);
        return;
    }
    prop->error = 1;
}

void stateFromTp(double T, double p, double dStart, double tol, Prop* prop) {
    if (prop == nullptr) return;
    const double pMPa = p * 1e-6;
    double rho0 = dStart * 0.001;
    prop->error = 1;
    if (!validTp(T, pMPa)) return;
    if (T < kCriticalTemperature) {
        const int region = phaseRegion(T, pMPa);
        if (region == kOnSaturation) return;
        if (region == kLiquidSide && rho0 < kCriticalDensity) rho0 = kCriticalDensity * 1.01;
        if (region == kVaporSide && rho0 > kCriticalDensity) rho0 = kCriticalDensity * 0.99;
    }
    densityNewton(T, pMPa, rho0, tol, prop);
}

void stateOnSideFromTp(double T, double p, int side, double tol, Prop* prop) {
    if (prop == nullptr) return;
    prop->error = 1;
    const double pMPa = p * 1e-6;
    if (!(T >= kLowestMetastableT && T <= 2500.0 && pMPa >= 1e-6 && pMPa <= 3000.0)) return;
    const double rho0 = side == kLiquidSide ? kCriticalDensity * 1.01 : kCriticalDensity * 0.99;
    densityNewton(T, pMPa, rho0, tol, prop);
}

}  // namespace brinovex
