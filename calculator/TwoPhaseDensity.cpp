#include "calculator/TwoPhaseDensity.h"

#include "calculator/Composition.h"
#include "phaserelations/PsatWater.h"
#include "phaserelations/WaterCriticalPoint.h"

namespace brinovex {

TwoPhaseDensity::Result TwoPhaseDensity::toVapour(InclusionModels& models,
                                                  double homogenizationTemperature) {
    Result result{};
    models.T = homogenizationTemperature;
    models.critical.Update();
    const double xc = models.critical.x;

    // Below the critical temperature of water a vapour of any salinity coexists with
    // liquids over a range of pressures: report pure water and the three-phase curve.
    if (models.T < WaterCriticalPoint::Tcrit) {
        result.outcome = Outcome::belowCriticalTemperature;
        models.water.Update();
        result.belowCritical.waterPressure = PsatWater::pressure(models.water);
        result.belowCritical.vapourDensity = models.water.satVapT->d;
        models.vlh.Update();
        models.P = models.vlh.p;
        result.belowCritical.vlhPressure = models.P;
        models.water.Update();
        result.belowCritical.waterDensity = models.water.base->d;
        return result;
    }
    if (models.X >= xc) {
        result.outcome = Outcome::vapourAboveCriticalSalinity;
        result.critical = criticalPoint(models, xc);
        return result;
    }
    complete(models, result, models.surface.PfromXVapor());
    models.liquidBranch.Update();
    models.X = models.liquidBranch.x;
    result.coexistingX = models.X;
    result.coexistingRho = models.mixtureDensity();
    models.X = result.inclusion.x;
    return result;
}

TwoPhaseDensity::Result TwoPhaseDensity::toLiquid(InclusionModels& models,
                                                  double homogenizationTemperature) {
    Result result{};
    models.T = homogenizationTemperature;
    models.critical.Update();
    const double xc = models.critical.x;
    if (models.X <= xc) {
        result.outcome = Outcome::liquidBelowCriticalSalinity;
        result.critical = criticalPoint(models, xc);
        return result;
    }
    complete(models, result, models.surface.PfromXLiquid());
    models.vaporBranch.Update();
    models.X = models.vaporBranch.x;
    result.coexistingX = models.X;
    result.coexistingRho = models.mixtureDensity();
    models.X = result.inclusion.x;
    return result;
}

// The homogeneous fluid at the homogenization pressure is the inclusion.
void TwoPhaseDensity::complete(InclusionModels& models, Result& result, double pressure) {
    result.outcome = Outcome::completed;
    models.P = pressure;
    const double rho = models.mixtureDensity();
    result.inclusion = {models.T, models.P, models.X, Composition::weightPercent(models.X), rho};
}

TwoPhaseDensity::Critical TwoPhaseDensity::criticalPoint(InclusionModels& models, double xc) {
    models.critical.Update();
    Critical critical{xc, models.critical.p, 0.0};
    models.P = models.critical.p;
    models.X = xc;
    critical.rho = models.mixtureDensity();
    return critical;
}

}  // namespace brinovex
