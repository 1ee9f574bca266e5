#include "calculator/ThreePhase.h"

#include "calculator/Composition.h"
#include "phaserelations/WaterCriticalPoint.h"

namespace brinovex {

ThreePhase::HaliteFirst ThreePhase::haliteFirst(InclusionModels& models, double haliteDissolution,
                                                double vapourDisappearance) {
    if (vapourDisappearance < haliteDissolution) return {true, false, {}};
    if (vapourDisappearance < WaterCriticalPoint::Ttriple) return {false, true, {}};

    models.T = haliteDissolution;
    models.vlh.Update();
    models.P = models.vlh.p;
    models.liquidus.Update();
    models.X = models.liquidus.x;

    models.T = vapourDisappearance;
    models.P = models.surface.PfromXLiquid();
    const double rho = models.mixtureDensity(InclusionModels::Phase::liquid);
    return {false,
            false,
            {vapourDisappearance, models.P, models.X, Composition::weightPercent(models.X), rho}};
}

ThreePhase::VapourFirst ThreePhase::atVapourDisappearance(InclusionModels& models, double t1) {
    models.T = t1;
    models.vlh.Update();
    models.P = models.vlh.p;
    // Far down the three-phase curve its pressure is a small fraction of a bar; the liquid
    // and the halite are then taken at 2 bar.
    if (models.P < 1.5) models.P = 2.0;
    models.liquidus.Update();
    models.X = models.liquidus.x;
    VapourFirst start{t1, models.X, Composition::weightPercent(models.X), 0.0, 0.0};
    start.rl1 = models.mixtureDensity(InclusionModels::Phase::liquid);
    models.halite.Update();
    start.rh = models.halite.rho;
    return start;
}

}  // namespace brinovex
