#include "properties/HaliteSublimationCurve.h"

#include <limits>

#include "properties/NaClCoexistenceCurve.h"

namespace brinovex {

namespace {
// K, b of log10 P = log10 P_tp + b (1/T_tp - 1/T); larger than the boiling constant, so the
// sublimation pressure lies below the boiling pressure under 800.7 °C and above it over.
constexpr double sublimationConstant = 11806.1;
}  // namespace

HaliteSublimationCurve::HaliteSublimationCurve(const double* tIn, const double* pIn)
    : tIn(tIn),
      pIn(pIn),
      t(std::numeric_limits<double>::quiet_NaN()),
      pSlot(*pIn - 1),
      halite(&t, &pSlot),
      vapor(&t, &pSlot) {}

void HaliteSublimationCurve::Update() {
    if (*tIn == t) return;
    t = *tIn;
    tk = t + 273.15;
    NaClCoexistenceCurve{pSubl, dpdt, vHal, rhoHal, vVap, rhoVap, hHal, hVap, cpHal, cpVap, dv, dh}
        .Follow(sublimationConstant, tk, pSlot, halite, vapor);
}

}  // namespace brinovex
