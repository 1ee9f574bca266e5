#include "phaserelations/VLVaporBranch.h"

#include <limits>

namespace brinovex {

VLVaporBranch::VLVaporBranch(const double* tIn, const double* pIn)
    : tIn(tIn),
      pIn(pIn),
      t(std::numeric_limits<double>::quiet_NaN()),
      p(std::numeric_limits<double>::quiet_NaN()),
      liquidus(&t, &p),
      liquidBranch(&t, &p),
      saturatedVapor(&t, &p) {}

void VLVaporBranch::Update() {
    if (*tIn == t && *pIn == p) return;
    t = *tIn;
    p = *pIn;

    liquidBranch.Update();
    const double xl = liquidBranch.x;
    const double dxldt = liquidBranch.dxdt;
    saturatedVapor.Update();
    const double xv = saturatedVapor.x;
    const double dxvdt = saturatedVapor.dxdt;
    liquidus.Update();
    const double xs = liquidus.x;
    const double dxsdt = liquidus.dxdt;

    x = xl * xv / xs;
    dxdt = dxvdt * xl / xs + xv * dxldt / xs - dxsdt * xv * xl / (xs * xs);
}

}  // namespace brinovex
