#include "phaserelations/PsatWater.h"

#include <cmath>

#include "phaserelations/WaterCriticalPoint.h"

namespace brinovex {

namespace {

// The quadratic bridge over the last degree below the critical point: it leaves the water
// model's saturation curve at 373 °C with its pressure and slope and ends at the critical
// point of water.
constexpr double tBridge = 373.0;                            // °C
constexpr double pBridge = 217.988790346;                    // bar, saturation pressure at 373 °C
constexpr double slopeBridge = 977.8507278640897 / 373.976;  // bar/K at 373 °C (about 2.61)
constexpr double widthBridge = 0.9759999999999991;           // K, 373.976 - 373.0 in doubles

constexpr double barPerPa = 1e-05;

bool onBridge(double t) {
    return tBridge < t && t < WaterCriticalPoint::Tcrit;
}

// Pressure the straight line from 373 °C falls short of the critical pressure by, bar.
double bridgeExcess() {
    return WaterCriticalPoint::Pcrit - pBridge - slopeBridge * widthBridge;
}

}  // namespace

double PsatWater::pressure(const Water& water) {
    const double t = water.t;
    if (onBridge(t)) {
        const double dt = t - tBridge;
        return pBridge + slopeBridge * dt + bridgeExcess() * (dt * dt) / std::pow(widthBridge, 2.0);
    }
    return water.satLiqT()->p * barPerPa;
}

double PsatWater::slope(const Water& water) {
    const double t = water.t;
    if (onBridge(t)) {
        const double dt = t - tBridge;
        return slopeBridge + 2.0 * bridgeExcess() * dt / std::pow(widthBridge, 2.0);
    }
    // Backward difference over the water model's temperature step (0.01 K).
    return (water.satLiqT()->p - water.satLiqTMinus()->p) / water.tStep * barPerPa;
}

}  // namespace brinovex
