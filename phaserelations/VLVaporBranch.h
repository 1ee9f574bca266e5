#pragma once

#include "phaserelations/HaliteLiquidus.h"
#include "phaserelations/HaliteSaturatedVapor.h"
#include "phaserelations/VLLiquidBranch.h"

namespace brinovex {

// Composition of the vapour on the vapour branch of the vapour-liquid surface at (T, P): the
// vapour coexisting with the liquid of the liquid branch. The vapour/liquid partition is
// known for the halite-saturated liquid (vapour x_v over liquidus x_s) and is carried over to
// the liquid-branch liquid x_l: x = x_l x_v / x_s. On the three-phase curve this is the
// halite-saturated vapour, at the critical pressure the critical composition. NaN above the
// critical pressure.
class VLVaporBranch {
  public:
    VLVaporBranch(const double* tIn, const double* pIn);
    VLVaporBranch(const VLVaporBranch&) = delete;
    VLVaporBranch& operator=(const VLVaporBranch&) = delete;

    void Update();

    const double* const tIn;  // watched temperature, °C; never owned
    const double* const pIn;  // watched pressure, bar; never owned

    double t;  // °C, cache key
    double p;  // bar, cache key

    double x;     // mole fraction NaCl of the vapour
    double dxdt;  // 1/K, at constant pressure

  private:
    HaliteLiquidus liquidus;
    VLLiquidBranch liquidBranch;
    HaliteSaturatedVapor saturatedVapor;
};

}  // namespace brinovex
