#include "api/Brine.h"

#include <cmath>
#include <new>

#include "api/Refusal.h"
#include "calculator/Composition.h"

namespace brinovex {

namespace {

using Field = PhaseCurves::Field;
using Phase = InclusionModels::Phase;
using Side = MixtureVolumetrics::Side;

// The fluid the mixture model is asked for: a liquid or vapour where that is the stable phase
// (water at a scaled temperature may lie on either side of its boiling curve), and where the
// brine separates, the homogeneous fluid on whichever side the volume model puts it.
Phase askedFor(Field field) {
    switch (field) {
        case Field::liquid:
        case Field::liquidHalite:
            return Phase::liquid;
        case Field::vapour:
        case Field::supercriticalFluid:
            return Phase::vapour;
        case Field::none:
        case Field::liquidVapour:
        case Field::vapourHalite:
            break;
    }
    return Phase::asWaterIs;
}

const char* fluidName(Field field, Side side) {
    switch (field) {
        case Field::liquid:
        case Field::vapour:
        case Field::supercriticalFluid:
            return PhaseCurves::name(field);  // one fluid, named as its field
        case Field::liquidHalite:
            return "metastable liquid";
        case Field::none:
        case Field::liquidVapour:
        case Field::vapourHalite:
            break;
    }
    switch (side) {
        case Side::liquid:
            return "metastable liquid";
        case Side::vapour:
            return "metastable vapour";
        case Side::beyondCritical:
            break;
    }
    return "metastable fluid";
}

// The least compressibility factor PV/RT of a vapour the volume model's numbers are taken
// for. Water's critical point has 0.23 and no vapour is denser; above the melting point of
// halite, at a few bar and less, the model gives salty vapours the densities of liquids
// (10 wt.% at 900 °C and 0.01 bar: 0.13 g/cm3, PV/RT 1e-7), and nowhere else a stable vapour
// below 0.2.
constexpr double leastVapourCompressibility = 0.1;
constexpr double gasConstant = 83.14462618;  // cm3 bar/(mol K)

// Why the numbers of a state are no answer, or an empty string.
std::string unanswered(const Brine::State& s, double tC, double pBar, double salinityWt,
                       PressureUnit unit) {
    if (!(std::isfinite(s.density) && s.density > 0.0 && std::isfinite(s.molarVolume))) {
        return "the volume model gives no finite, positive density there";
    }
    const double z = pBar * s.molarVolume / (gasConstant * (tC + 273.15));
    if (s.fluid == std::string("vapour") && z < leastVapourCompressibility) {
        return "the volume model gives a vapour of " + Refusal::number(salinityWt) +
               " wt.% NaCl at " + Refusal::number(tC) + " C and " + Refusal::pressureIn(pBar, unit) +
               " a density of " + Refusal::number(s.density) + " g/cm3 (PV/RT " +
               Refusal::number(z) + "), a liquid's: no vapour is that dense";
    }
    if (!(std::isfinite(s.enthalpy) && std::isfinite(s.heatCapacity))) {
        return "water's equation of state cannot be solved for the " + std::string(s.fluid) +
               " at the enthalpy-scaled temperature there, so there is no enthalpy";
    }
    return "";
}

}  // namespace

Brine::State Brine::at(double tC, double pBar, double salinityWt, PressureUnit unit) {
    const unsigned long earlier = Water::earlierStateReads();
    State state = compute(tC, pBar, salinityWt, unit);
    if (Water::earlierStateReads() != earlier && !fresh_) {
        curves_.~PhaseCurves();
        new (&curves_) PhaseCurves();
        models_.~InclusionModels();
        new (&models_) InclusionModels();
        state = compute(tC, pBar, salinityWt, unit);
    }
    fresh_ = false;
    return state;
}

Brine::State Brine::compute(double tC, double pBar, double salinityWt, PressureUnit unit) {
    State state;
    const Field field = curves_.fieldAt(tC, pBar, salinityWt, state.refusal, unit);
    state.phase = PhaseCurves::name(field);
    if (!state.refusal.empty()) return state;
    models_.T = tC;
    models_.P = pBar;
    models_.X = Composition::moleFraction(salinityWt);
    // The volume and the enthalpy, none of the volume's derivatives.
    models_.mixture.volumeOnly = true;
    const double rho = models_.mixtureDensity(askedFor(field));
    state.density = rho * 0.001;
    state.molarVolume = models_.mixture.v;
    state.enthalpy = models_.mixture.h();
    state.heatCapacity = models_.mixture.cp();
    state.fluid = fluidName(field, models_.mixture.side());
    state.refusal = unanswered(state, tC, pBar, salinityWt, unit);
    if (!state.refusal.empty()) {
        state.density = state.molarVolume = state.enthalpy = state.heatCapacity = nan;
    }
    return state;
}

}  // namespace brinovex
