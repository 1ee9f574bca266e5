#include "calculator/Isochore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace brinovex {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Bisection halvings of the pressure bracket: from 5000 bar down to well below the
// printed digits of a row.
constexpr int halvings = 60;

}  // namespace

Isochore::Ending Isochore::trace(InclusionModels& models, const InclusionResult& start,
                                 const std::function<bool(double t, double p)>& row) {
    // No isochore starts below absolute zero or at a temperature that is not finite: such a
    // table would be meaningless and, far enough out, would never end.
    if (!(start.t >= InclusionResult::absoluteZero)) return {};

    MixtureVolumetrics& mixture = models.mixture;
    const double v0 = startVolume(models, start);  // cm3/mol, the inclusion's molar volume
    // Whether the fluid at (models.T, p) holds the inclusion's volume within the tolerance.
    const auto holds = [&](double p) {
        models.P = p;
        mixture.Update();
        return std::fabs(mixture.v - v0) <= volumeTolerance * v0;
    };
    while (models.T <= lastTemperature) {
        if (!row(models.T, models.P)) return {Reason::stoppedBySink, models.T};
        const double previous = models.P;
        mixture.Update();
        const double euler = previous + (-mixture.dvdt / mixture.dvdp);
        models.T = models.T + step;

        // The Euler row, where it is sound; the row beyond 5000 bar ends the table when the
        // fluid at 5000 bar is indeed still less dense than the inclusion.
        double next = euler;
        bool sound = std::isfinite(euler) && euler >= previous;
        if (sound && euler > highestPressure) {
            models.P = highestPressure;
            mixture.Update();
            if (mixture.v > v0) return {};
            sound = false;
        } else if (sound) {
            sound = holds(euler);
        }
        if (!sound) {
            next = constantVolumePressure(models, v0, previous);
            if (std::isnan(next)) {
                // The previous row may lie a hair above the isochore (it held the volume within
                // the tolerance): where the fluid at that pressure still holds the inclusion's
                // volume within the tolerance, the row stays at that pressure.
                if (!holds(previous)) return {Reason::noSoundPressure, models.T};
                next = previous;
            }
            if (next > highestPressure) return {};
        }
        models.P = next;
    }
    return {};
}

// The inclusion's molar volume (cm3/mol): the fluid at its homogenization point, as the phase it
// homogenized into. Leaves the models there.
double Isochore::startVolume(InclusionModels& models, const InclusionResult& start) {
    models.mixture.phase =
        start.liquid ? InclusionModels::Phase::liquid : InclusionModels::Phase::vapour;
    models.T = start.t;
    models.P = start.p;
    models.X = start.x;
    models.mixture.Update();
    return models.mixture.v;
}

double Isochore::pressureAt(InclusionModels& models, const InclusionResult& start, double t) {
    if (!(t >= start.t)) return nan;
    if (t == start.t) return start.p;
    const double v0 = startVolume(models, start);
    models.T = t;
    const double p = constantVolumePressure(models, v0, start.p);
    return p > highestPressure ? std::numeric_limits<double>::infinity() : p;
}

// The isochore's pressure rises with temperature: bisection in temperature, each trial a
// constant-volume pressure.
double Isochore::temperatureAt(InclusionModels& models, const InclusionResult& start, double p) {
    if (!(p >= start.p)) return nan;
    if (p == start.p) return start.t;
    const double inf = std::numeric_limits<double>::infinity();
    if (p > highestPressure || start.t > lastTemperature) return inf;
    double below = start.t;
    double above = lastTemperature;
    const double atTop = pressureAt(models, start, above);
    if (std::isnan(atTop)) return nan;
    if (atTop < p) return inf;
    while (above - below > 1e-9 * std::max(1.0, std::fabs(above))) {
        const double middle = 0.5 * (below + above);
        const double trial = pressureAt(models, start, middle);
        if (std::isnan(trial)) return nan;
        (trial < p ? below : above) = middle;
    }
    return 0.5 * (below + above);
}

// The pressure at the current temperature at which the fluid has the molar volume v0, at or
// above `lowest`: bisection on V(P) - v0, which falls with pressure. Above 5000 bar gives
// a pressure above it; no such pressure at or above `lowest`, NaN.
double Isochore::constantVolumePressure(InclusionModels& models, double v0, double lowest) {
    MixtureVolumetrics& mixture = models.mixture;
    const auto excess = [&](double p) {
        models.P = p;
        mixture.Update();
        return mixture.v - v0;
    };
    double below = lowest;
    double above = highestPressure;
    if (!(excess(below) >= 0.0)) return nan;
    if (excess(above) > 0.0) return 2.0 * highestPressure;
    for (int i = 0; i < halvings; ++i) {
        const double middle = 0.5 * (below + above);
        const double e = excess(middle);
        if (std::isnan(e)) return nan;
        (e > 0.0 ? below : above) = middle;
    }
    return 0.5 * (below + above);
}

std::string Isochore::describe(const Ending& ending) {
    if (ending.reason != Reason::noSoundPressure) return "";
    char text[200];
    std::snprintf(text, sizeof text,
                  "the isochore ends at %g C: no pressure at or above the previous row's holds "
                  "the inclusion's density there",
                  ending.t);
    return text;
}

}  // namespace brinovex
