#include "api/SalinityCurves.h"

#include <cmath>
#include <memory>

#include "api/PhaseCurves.h"

namespace brinovex {

namespace {

constexpr double naclTriplePoint = 800.7;  // °C, where the three-phase curve ends

}  // namespace

std::vector<SalinityCurves::Point> SalinityCurves::haliteSaturation(double stepC) {
    const auto curves = std::make_unique<PhaseCurves>();  // large: on the heap
    std::vector<Point> points;
    std::vector<double> temperatures;
    for (double t = 0.0; t < naclTriplePoint; t += stepC) temperatures.push_back(t);
    temperatures.push_back(naclTriplePoint);
    for (const double t : temperatures) {
        const PhaseCurves::Solubility s = curves->haliteSolubilityOnThreePhaseCurve(t);
        if (s.refusal.empty() && std::isfinite(s.salinity)) points.push_back({t, s.salinity});
    }
    return points;
}

std::vector<SalinityCurves::Point> SalinityCurves::critical(double stepC) {
    const auto curves = std::make_unique<PhaseCurves>();
    std::vector<Point> points;
    const PhaseCurves::CriticalPoint water = curves->criticalPointOf(0.0);
    if (water.refusal.empty()) points.push_back({water.temperature, 0.0});
    for (double t = std::ceil(water.temperature / stepC) * stepC;
         t <= PhaseCurves::highestCriticalTemperature; t += stepC) {
        const PhaseCurves::CriticalPoint c = curves->criticalPointAt(t);
        if (c.refusal.empty() && std::isfinite(c.salinity)) points.push_back({t, c.salinity});
    }
    return points;
}

}  // namespace brinovex
