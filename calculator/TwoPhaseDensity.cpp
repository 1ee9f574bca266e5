#include "calculator/TwoPhaseDensity.h"

#include "calculator/Composition.h"
#include "phaserelations/PsatWater.h"
#include "phaserelations/WaterCriticalPoint.h"

namespace brinovex {

namespace {

// The homogeneous fluid at the homogenization pressure is the inclusion; the phase it would
// coexist with there lies on the other branch of the vapour–liquid surface.
template <class Branch>
void complete(InclusionModels& models, TwoPhaseDensity::Result& result, double pressure,
              Branch& otherBranch, bool liquid) {
    using Phase = InclusionModels::Phase;
    result.outcome = TwoPhaseDensity::Outcome::completed;
    models.P = pressure;
    const double rho = models.mixtureDensity(liquid ? Phase::liquid : Phase::vapour);
    result.inclusion = {models.T, models.P, models.X, Composition::weightPercent(models.X), rho,
                        liquid};

    otherBranch.Update();
    models.X = otherBranch.x;
    result.coexistingX = models.X;
    result.coexistingRho = models.mixtureDensity(liquid ? Phase::vapour : Phase::liquid);
    models.X = result.inclusion.x;
}

}  // namespace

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
        result.belowCritical.vapourDensity = models.water.satVapT()->d;
        models.vlh.Update();
        models.P = models.vlh.p;
        result.belowCritical.vlhPressure = models.P;
        models.water.Update();
        result.belowCritical.waterDensity = models.water.base()->d;
        return result;
    }
    if (models.X >= xc) {
        result.outcome = Outcome::vapourAboveCriticalSalinity;
        result.critical = criticalPoint(models, xc);
        return result;
    }
    complete(models, result, models.surface.PfromXVapor(), models.liquidBranch, false);
    return result;
}

TwoPhaseDensity::Result TwoPhaseDensity::toLiquid(InclusionModels& models,
                                                  double homogenizationTemperature) {
    Result result{};
    models.T = homogenizationTemperature;
    if (models.T < WaterCriticalPoint::Ttriple) {
        result.outcome = Outcome::liquidBelowTriplePoint;
        return result;
    }
    models.critical.Update();
    const double xc = models.critical.x;
    // Below the critical temperature of water the critical composition is 0 and a liquid of
    // any salinity from pure water up homogenizes on the liquid branch; above it a liquid must
    // be richer in NaCl than the critical fluid.
    const bool liquidBranchExists = models.T < WaterCriticalPoint::Tcrit ? models.X >= xc
                                                                          : models.X > xc;
    if (!liquidBranchExists) {
        result.outcome = Outcome::liquidBelowCriticalSalinity;
        result.critical = criticalPoint(models, xc);
        return result;
    }
    complete(models, result, models.surface.PfromXLiquid(), models.vaporBranch, true);
    return result;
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
