#include "api/Brine.h"

#include "api/Refusal.h"
#include "calculator/Composition.h"

namespace brinovex {

Brine::State Brine::at(double tC, double pBar, double salinityWt) {
    State state;
    state.phase = curves_.phaseAt(tC, pBar, salinityWt, state.refusal);
    if (!state.refusal.empty()) return state;
    using Phase = InclusionModels::Phase;
    // A liquid or vapour is evaluated as that phase where the model's water would be ambiguous.
    const Phase phase = state.phase.rfind("liquid", 0) == 0 && state.phase != "liquid + vapour"
                            ? Phase::liquid
                        : state.phase.rfind("vapour", 0) == 0 ? Phase::vapour
                                                                : Phase::asWaterIs;
    models_.T = tC;
    models_.P = pBar;
    models_.X = Composition::moleFraction(salinityWt);
    const double rho = models_.mixtureDensity(phase);
    state.density = rho * 0.001;
    state.molarVolume = models_.mixture.v;
    state.enthalpy = models_.mixture.h();
    state.heatCapacity = models_.mixture.cp();
    state.refusal = Refusal::unlessFinite(state.density, "density");
    return state;
}

}  // namespace brinovex
