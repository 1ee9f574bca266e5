#pragma once

#include "mixture/MixtureVolumetrics.h"
#include "phaserelations/CriticalCurve.h"
#include "phaserelations/HaliteLiquidus.h"
#include "phaserelations/VLHCurve.h"
#include "phaserelations/VLLiquidBranch.h"
#include "phaserelations/VLSurfacePressure.h"
#include "phaserelations/VLVaporBranch.h"
#include "properties/Halite.h"
#include "water/Water.h"

namespace brinovex {

// The shared state of one inclusion calculation: temperature, pressure and composition,
// and one object of every model the steps read, each built on the addresses of these
// three variables. A step assigns T, P, X and calls Update() on the model it reads; the
// models keep their caches from step to step. One set serves one calculation at a time.
class InclusionModels {
  public:
    InclusionModels() = default;
    InclusionModels(const InclusionModels&) = delete;
    InclusionModels& operator=(const InclusionModels&) = delete;

    using Phase = MixtureVolumetrics::Phase;

    // Mass density (kg/m3) of the homogeneous fluid at the current T, P, X; `phase` says which
    // fluid is meant where the mixture model's water would be ambiguous.
    double mixtureDensity(Phase phase = Phase::asWaterIs);

    double T = 100.0;  // °C
    double P = 100.0;  // bar
    double X = 0.01;   // mole fraction NaCl

    CriticalCurve critical{&T};
    Water water{&T, &P};
    VLHCurve vlh{&T};
    HaliteLiquidus liquidus{&T, &P};
    Halite halite{&T, &P};
    VLLiquidBranch liquidBranch{&T, &P};
    VLVaporBranch vaporBranch{&T, &P};
    VLSurfacePressure surface{&T, &P, &X};
    MixtureVolumetrics mixture{&T, &P, &X};
};

}  // namespace brinovex
