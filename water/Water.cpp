#include "water/Water.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "water/SaturationSolver.h"

namespace brinovex {

namespace {

using Operation = DeferredStates::Operation;

constexpr double kCriticalTemperatureK = 647.126;
constexpr double kCriticalTemperatureC = 373.976;  // 647.126 K
// Density given to the records at t +- tStep that lie at or above the critical
// temperature, where no saturation exists: the critical density of water.
constexpr double kCriticalDensity = 321.89;  // kg/m3
constexpr double kPaPerBar = 1e5;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The auxiliary vapour-pressure fit lies within 2.7e-4 of the pressures of both saturated
// phases of the equation of state from the triple point to the critical point (within 1.3e-4
// below 646 K). A pressure more than 1e-3 from the fit, and one finite-difference step beyond,
// is therefore neither on the saturation curve nor within a step of it, which would otherwise
// take the saturation solve at the temperature to rule out.
constexpr double kAuxiliaryMargin = 1e-3;
constexpr double kTriplePointK = 273.16;

bool clearOfSaturation(double tK, double pPa, double pStepPa) {
    // Below the triple point there is no saturation state, and the records at t keep an
    // earlier temperature's: the decision is theirs.
    if (!(tK >= kTriplePointK)) return false;
    const double psPa = auxVaporPressure(tK).p * 1e6;
    return std::fabs(pPa - psPa) > kAuxiliaryMargin * psPa + pStepPa;
}

}  // namespace

// The cache keys start as NaN, which compares equal to nothing, so that the first update
// computes whatever the watched values are; the outputs are NaN until then.
Water::Water(const double* tIn, const double* pIn)
    : tIn(tIn),
      pIn(pIn),
      t(nan),
      p(nan),
      rho0(500.0),
      eps(1e-8),
      tk0(273.15),
      mw(18015.0),
      pStep(0.01),
      tStep(0.01),
      tK(nan),
      pPa(nan),
      derivativesCurrent(true),
      dvdp_(nan),
      beta_(nan),
      dvdt_(nan),
      base_(1, false),
      pPlus_(1, false),
      tPlus_(1, false),
      tMinus_(1, false),
      satT_(1, true),
      satTPlus_(0, true),
      satTMinus_(0, true),
      satP_(1, true) {}

// Asks for every state the update needs; each is solved when it is read.
void Water::Update() {
    if (*tIn == t && *pIn == p) return;
    t = *tIn;
    p = *pIn;
    tK = t + 273.15;
    pPa = p * kPaPerBar;
    derivativesCurrent = false;
    for (DeferredStates* states :
         {&base_, &pPlus_, &tPlus_, &tMinus_, &satT_, &satTPlus_, &satTMinus_, &satP_}) {
        states->beginUpdate();
    }

    base_.ask(Operation::stateFromTp, tK, pPa, rho0, eps);
    pPlus_.ask(Operation::stateFromTp, tK, pPa + pStep * kPaPerBar, rho0, eps);
    tPlus_.ask(Operation::stateFromTp, tK + tStep, pPa, rho0, eps);
    tMinus_.ask(Operation::stateFromTp, tK - tStep, pPa, rho0, eps);

    if (tK >= kCriticalTemperatureK) {
        // No saturation at t or at p: those records keep what they held.
        if (tK - tStep < kCriticalTemperatureK) {
            satTMinus_.ask(Operation::saturationAtT, tK - tStep);
        } else {
            satTMinus_.ask(Operation::stateFromTdBoth, tK - tStep, kCriticalDensity);
        }
        return;
    }
    satP_.ask(Operation::saturationAtP, pPa);
    satT_.ask(Operation::saturationAtT, tK);
    satTMinus_.ask(Operation::saturationAtT, tK - tStep);
    if (t + tStep < kCriticalTemperatureC) {
        satTPlus_.ask(Operation::saturationAtT, tK + tStep);
    } else {
        satTPlus_.ask(Operation::stateFromTdBoth, tK + tStep, kCriticalDensity);
    }
}

namespace {

thread_local unsigned long earlierStates = 0;

}  // namespace

unsigned long Water::earlierStateReads() {
    return earlierStates;
}

Prop* Water::current(const DeferredStates& states, Prop* record) {
    if (record->error != 0 || !states.askedThisUpdate()) ++earlierStates;
    return record;
}

bool Water::solved(DeferredStates& states) {
    return states.askedThisUpdate() && states.first()->error == 0;
}

double Water::dvdp() const {
    differences();
    return dvdp_;
}

double Water::beta() const {
    differences();
    return beta_;
}

double Water::dvdt() const {
    differences();
    return dvdt_;
}

double Water::molarVolume(const Prop* record) const {
    return mw / record->d;
}

// The finite differences of the last update: forward in both variables, except on and within
// one pressure step of the saturation curve, where they must not reach across it.
void Water::differences() const {
    if (derivativesCurrent) return;
    derivativesCurrent = true;
    if (tK >= kCriticalTemperatureK) {
        forwardDifferences();
        return;
    }
    const double pStepPa = pStep * kPaPerBar;
    if (clearOfSaturation(tK, pPa, pStepPa)) {
        forwardDifferences();
        return;
    }
    const Prop* liquid = satLiqT();
    const Prop* vapour = satVapT();
    if (vapour->p == pPa || liquid->p == pPa) {
        // On the saturation curve: the saturated liquid stands for the state at (t, p),
        // pressure difference upward into the liquid, temperature difference downward.
        const Prop* above = pPlus();
        dvdp_ = (molarVolume(above) - molarVolume(liquid)) / (above->p - pPa);
        beta_ = -dvdp_ / molarVolume(liquid);
        dvdt_ = (molarVolume(liquid) - molarVolume(tMinus())) / tStep;
    } else if (pPa < vapour->p && vapour->p <= pPa + pStepPa) {
        // Vapour less than one pressure step below the curve: secant to the saturated
        // vapour, so the difference does not reach across the curve into the liquid.
        dvdp_ = (molarVolume(vapour) - molarVolume(base())) / (vapour->p - pPa);
        beta_ = -dvdp_ / molarVolume(base());
        dvdt_ = (molarVolume(tPlus()) - molarVolume(base())) / tStep;
    } else if (liquid->p < pPa && pPa - pStepPa <= liquid->p) {
        // Liquid less than one pressure step above the curve: secant to the saturated
        // liquid; the temperature difference goes downward, away from the curve.
        dvdp_ = (molarVolume(base()) - molarVolume(liquid)) / (pPa - liquid->p);
        beta_ = -dvdp_ / molarVolume(base());
        dvdt_ = (molarVolume(base()) - molarVolume(tMinus())) / tStep;
    } else {
        forwardDifferences();
    }
}

void Water::forwardDifferences() const {
    dvdp_ = (molarVolume(pPlus()) - molarVolume(base())) / pStep / kPaPerBar;
    beta_ = -dvdp_ / molarVolume(base());
    dvdt_ = (molarVolume(tPlus()) - molarVolume(base())) / tStep;
}

}  // namespace brinovex
