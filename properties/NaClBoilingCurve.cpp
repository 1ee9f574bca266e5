#include "properties/NaClBoilingCurve.h"

#include <limits>

#include "properties/NaClCoexistenceCurve.h"

namespace brinovex {

namespace {
constexpr double boilingConstant = 9418.12;  // K, b of log10 P = log10 P_tp + b (1/T_tp - 1/T)
}

NaClBoilingCurve::NaClBoilingCurve(const double* tIn, const double* pIn)
    : tIn(tIn),
      pIn(pIn),
      t(std::numeric_limits<double>::quiet_NaN()),
      pSlot(*pIn - 1),
      liquid(&t, &pSlot),
      vapor(&t, &pSlot) {}

void NaClBoilingCurve::Update() {
    if (*tIn == t) return;
    t = *tIn;
    tk = t + 273.15;
    NaClCoexistenceCurve{pBoil, dpdt, vLiq, rhoLiq, vVap, rhoVap, hLiq, hVap, cpLiq, cpVap, dv, dh}
        .Follow(boilingConstant, tk, pSlot, liquid, vapor);
}

}  // namespace brinovex
