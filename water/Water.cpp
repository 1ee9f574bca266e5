#include "water/Water.h"

#include <initializer_list>
#include <limits>

#include "water/Saturation.h"
#include "water/StateFromTd.h"
#include "water/StateFromTp.h"

namespace brinovex {

namespace {

constexpr double kCriticalTemperatureK = 647.126;
constexpr double kCriticalTemperatureC = 373.976;  // 647.126 K
// Density given to the records at t +- tStep that lie at or above the critical
// temperature, where no saturation exists: the critical density of water.
constexpr double kCriticalDensity = 321.89;  // kg/m3
constexpr double kPaPerBar = 1e5;

}  // namespace

// The cache keys start as NaN, which compares equal to nothing, so that the first update
// computes whatever the watched values are; the outputs are NaN until then.
Water::Water(const double* tIn, const double* pIn)
    : t(std::numeric_limits<double>::quiet_NaN()),
      p(std::numeric_limits<double>::quiet_NaN()),
      rho0(500.0),
      eps(1e-8),
      tk0(273.15),
      mw(18015.0),
      dvdp(std::numeric_limits<double>::quiet_NaN()),
      beta(std::numeric_limits<double>::quiet_NaN()),
      pStep(0.01),
      tStep(0.01),
      dvdt(std::numeric_limits<double>::quiet_NaN()),
      tIn(tIn),
      pIn(pIn),
      base(newProp('T', 'p', 1)),
      pPlus(newProp('T', 'p', 1)),
      tPlus(newProp('T', 'p', 1)),
      tMinus(newProp('T', 'p', 1)),
      satLiqT(newProp('T', 'p', 1)),
      satVapT(newProp('T', 'p', 1)),
      satLiqTPlus(newProp('T', 'p', 0)),
      satVapTPlus(newProp('T', 'p', 0)),
      satLiqTMinus(newProp('T', 'p', 0)),
      satVapTMinus(newProp('T', 'p', 0)),
      satLiqP(newProp('T', 'p', 1)),
      satVapP(newProp('T', 'p', 1)) {}

Water::~Water() {
    for (Prop* record : {base, pPlus, tPlus, tMinus, satLiqT, satVapT, satLiqTPlus, satVapTPlus,
                         satLiqTMinus, satVapTMinus, satLiqP, satVapP}) {
        deleteProp(record);
    }
}

void Water::Update() {
    if (*tIn == t && *pIn == p) return;

    const double TK = *tIn + 273.15;
    const double PPa = *pIn * kPaPerBar;
    const double pStepPa = pStep * kPaPerBar;
    stateFromTp(TK, PPa, rho0, eps, base);
    stateFromTp(TK, PPa + pStepPa, rho0, eps, pPlus);
    stateFromTp(TK + tStep, PPa, rho0, eps, tPlus);
    stateFromTp(TK - tStep, PPa, rho0, eps, tMinus);

    if (TK >= kCriticalTemperatureK) {
        forwardDifferences();
        t = *tIn;
        p = *pIn;
        if (TK - tStep < kCriticalTemperatureK) {
            saturationAtT(TK - tStep, satLiqTMinus, satVapTMinus);
        } else {
            stateFromTd(TK - tStep, kCriticalDensity, satLiqTMinus);
            stateFromTd(TK - tStep, kCriticalDensity, satVapTMinus);
        }
        return;
    }

    saturationAtP(PPa, satLiqP, satVapP);
    saturationAtT(TK, satLiqT, satVapT);
    if (satVapT->p == PPa || satLiqT->p == PPa) {
        // On the saturation curve: the saturated liquid stands for the state at (t, p),
        // pressure difference upward into the liquid, temperature difference downward.
        dvdp = (molarVolume(pPlus) - molarVolume(satLiqT)) / (pPlus->p - PPa);
        beta = -dvdp / molarVolume(satLiqT);
        dvdt = (molarVolume(satLiqT) - molarVolume(tMinus)) / tStep;
    } else if (PPa < satVapT->p && satVapT->p <= PPa + pStepPa) {
        // Vapour less than one pressure step below the curve: secant to the saturated
        // vapour, so the difference does not reach across the curve into the liquid.
        dvdp = (molarVolume(satVapT) - molarVolume(base)) / (satVapT->p - PPa);
        beta = -dvdp / molarVolume(base);
        dvdt = (molarVolume(tPlus) - molarVolume(base)) / tStep;
    } else if (satLiqT->p < PPa && PPa - pStepPa <= satLiqT->p) {
        // Liquid less than one pressure step above the curve: secant to the saturated
        // liquid; the temperature difference goes downward, away from the curve.
        dvdp = (molarVolume(base) - molarVolume(satLiqT)) / (PPa - satLiqT->p);
        beta = -dvdp / molarVolume(base);
        dvdt = (molarVolume(base) - molarVolume(tMinus)) / tStep;
    } else {
        forwardDifferences();
    }
    t = *tIn;
    p = *pIn;
    saturationAtT(TK - tStep, satLiqTMinus, satVapTMinus);
    if (*tIn + tStep < kCriticalTemperatureC) {
        saturationAtT(TK + tStep, satLiqTPlus, satVapTPlus);
    } else {
        stateFromTd(TK + tStep, kCriticalDensity, satLiqTPlus);
        stateFromTd(TK + tStep, kCriticalDensity, satVapTPlus);
    }
}

double Water::molarVolume(const Prop* record) const {
    return mw / record->d;
}

void Water::forwardDifferences() {
    dvdp = (molarVolume(pPlus) - molarVolume(base)) / pStep / kPaPerBar;
    beta = -dvdp / molarVolume(base);
    dvdt = (molarVolume(tPlus) - molarVolume(base)) / tStep;
}

}  // namespace brinovex
