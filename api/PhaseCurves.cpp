#include "api/PhaseCurves.h"

#include <cmath>

#include "api/InclusionCalculation.h"
#include "api/Refusal.h"
#include "calculator/Composition.h"
#include "calculator/TwoPhaseDensity.h"
#include "phaserelations/HaliteLiquidus.h"
#include "phaserelations/PsatWater.h"
#include "phaserelations/WaterCriticalPoint.h"
#include "properties/NaClTriplePoint.h"
#include "water/SaturationSolver.h"

namespace brinovex {

namespace {

std::string firstOf(const std::string& a, const std::string& b, const std::string& c = "") {
    return !a.empty() ? a : !b.empty() ? b : c;
}

// Whether a pressure lies clearly above water's vapour pressure at tC (°C), by the auxiliary
// vapour-pressure correlation alone: from 0.01 to 373 °C it lies within 1.4e-4 of the equation
// of state's saturation pressure (the most near 373 °C), so a pressure 1e-3 above it lies above
// the top of the vapour-liquid surface without solving the saturation. Beyond 373 °C, where
// the surface's top bends into the critical point of water, nothing is settled this way.
bool clearlyAboveVapourPressure(double tC, double pBar) {
    constexpr double margin = 1e-3;
    constexpr double barPerMPa = 10.0;
    if (!(tC >= WaterCriticalPoint::Ttriple && tC < 373.0)) return false;
    return pBar > (1.0 + margin) * auxVaporPressure(tC + 273.15).p * barPerMPa;
}

}  // namespace

PhaseCurves::Pressure PhaseCurves::threePhasePressure(double tC) {
    Pressure answer;
    answer.refusal = Refusal::temperature(tC);
    if (!answer.refusal.empty()) return answer;
    // Above the triple point of NaCl halite has melted: the curve's polynomial continues to
    // pressures below zero there, which are no answer.
    if (tC > NaClTriplePoint::tTripleNaCl) {
        answer.refusal =
            "the vapour + liquid + halite curve ends at the triple point of NaCl "
            "(800.7 C), where halite melts";
        return answer;
    }
    models_.T = tC;
    models_.vlh.Update();
    answer.pressure = models_.vlh.p;
    answer.refusal = Refusal::unlessFinite(answer.pressure, "three-phase pressure");
    return answer;
}

double PhaseCurves::surfaceBottom() {
    if (models_.T <= NaClTriplePoint::tTripleNaCl) {
        models_.vlh.Update();
        return models_.vlh.p;
    }
    models_.liquidBranch.Update();
    return models_.liquidBranch.pb;
}

std::string PhaseCurves::branchesBeyondReach(double tC, double pBar, PressureUnit unit) const {
    const double liquid = models_.liquidBranch.x, vapour = models_.vaporBranch.x;
    if (liquid >= 0.0 && liquid <= 1.0 && vapour >= 0.0 && vapour <= 1.0) return "";
    const auto said = [](double x) {
        return std::isfinite(x) ? Refusal::number(Composition::weightPercent(x)) + " wt.% NaCl"
                                : std::string("no number");
    };
    std::string reason = "at " + Refusal::number(tC) + " C and " + Refusal::pressureIn(pBar, unit) +
                         " the vapour-liquid surface gives a liquid of " + said(liquid) +
                         " and a vapour of " + said(vapour) + ", no salinities";
    // Up to 1000 °C the vapour branch passes pure NaCl within a third above the boiling
    // pressure of liquid NaCl.
    if (tC > NaClTriplePoint::tTripleNaCl && pBar < 1.5 * models_.liquidBranch.pb) {
        reason += ", so near the boiling pressure of liquid NaCl (" +
                  Refusal::pressureIn(models_.liquidBranch.pb, unit) + ")";
    }
    return reason;
}

std::string PhaseCurves::liquidusBeyondReach(double tC, double pBar, double x,
                                             PressureUnit unit) {
    if ((x >= 0.0 && x <= 1.0) || !(tC < HaliteLiquidus::meltingTemperature(pBar))) return "";
    return "the halite liquidus, fitted up to " + Refusal::pressureIn(5000.0, unit) +
           ", gives no salinity at " + Refusal::number(tC) + " C and " +
           Refusal::pressureIn(pBar, unit) + " (" +
           Refusal::number(Composition::weightPercent(x)) + " wt.% NaCl)";
}

PhaseCurves::Solubility PhaseCurves::haliteSolubility(double tC, double pBar, PressureUnit unit) {
    Solubility answer;
    answer.refusal = firstOf(Refusal::temperature(tC), Refusal::pressure(pBar, "pressure", unit));
    if (!answer.refusal.empty()) return answer;
    models_.T = tC;
    models_.P = pBar;
    models_.liquidus.Update();
    // At and above its melting temperature there is no halite to saturate a liquid; the
    // liquidus polynomial continues past pure NaCl there.
    if (!(tC < models_.liquidus.tm)) {
        answer.refusal = "halite melts at " + Refusal::number(models_.liquidus.tm) + " C at " +
                         Refusal::pressureIn(pBar, unit) +
                         ": above that there is no halite to dissolve";
        return answer;
    }
    answer.refusal = liquidusBeyondReach(tC, pBar, models_.liquidus.x, unit);
    if (!answer.refusal.empty()) return answer;
    answer.salinity = Composition::weightPercent(models_.liquidus.x);
    answer.pressure = pBar;
    answer.refusal = Refusal::unlessFinite(answer.salinity, "halite solubility");
    return answer;
}

PhaseCurves::Solubility PhaseCurves::haliteSolubilityOnThreePhaseCurve(double tC) {
    const Pressure p = threePhasePressure(tC);
    if (!p.refusal.empty()) return {p.refusal};
    return haliteSolubility(tC, p.pressure);
}

PhaseCurves::CriticalPoint PhaseCurves::criticalPointAt(double tC) {
    CriticalPoint answer;
    answer.refusal = Refusal::temperature(tC);
    if (!answer.refusal.empty()) return answer;
    if (tC < WaterCriticalPoint::Tcrit || tC > highestCriticalTemperature) {
        answer.refusal =
            "the critical curve of H2O-NaCl runs from the critical point of water "
            "(373.976 C) upward; its fit ends at 1000 C";
        return answer;
    }
    models_.T = tC;
    models_.critical.Update();
    models_.P = models_.critical.p;
    models_.X = models_.critical.x;
    answer.temperature = tC;
    answer.pressure = models_.P;
    answer.salinity = Composition::weightPercent(models_.X);
    answer.density = models_.mixtureDensity() * 0.001;
    answer.refusal = Refusal::unlessFinite(answer.density, "critical density");
    return answer;
}

// The critical composition rises with temperature from 0 at the critical point of water:
// bisection in temperature.
PhaseCurves::CriticalPoint PhaseCurves::criticalPointOf(double salinityWt) {
    const std::string refusal = Refusal::salinity(salinityWt);
    if (!refusal.empty()) return {refusal};
    const double target = Composition::moleFraction(salinityWt);
    const auto xc = [this](double t) {
        models_.T = t;
        models_.critical.Update();
        return models_.critical.x;
    };
    double below = WaterCriticalPoint::Tcrit;
    double above = highestCriticalTemperature;
    if (target > xc(above)) {
        return {"a salinity of " + Refusal::number(salinityWt) +
                " wt.% is critical only above 1000 C, where the critical curve's fit ends (" +
                Refusal::number(Composition::weightPercent(xc(above))) + " wt.% there)"};
    }
    for (int i = 0; i < 100 && above - below > 1e-12 * above; ++i) {
        const double middle = 0.5 * (below + above);
        (xc(middle) < target ? below : above) = middle;
    }
    return criticalPointAt(target == 0.0 ? WaterCriticalPoint::Tcrit : above);
}

double PhaseCurves::surfaceTop() {
    if (models_.T < WaterCriticalPoint::Tcrit) {
        models_.water.Update();
        return PsatWater::pressure(models_.water);
    }
    models_.critical.Update();
    return models_.critical.p;
}

PhaseCurves::Surface PhaseCurves::surfaceAt(double tC, double pBar, PressureUnit unit) {
    Surface answer;
    answer.refusal = firstOf(Refusal::temperature(tC), Refusal::pressure(pBar, "pressure", unit));
    if (!answer.refusal.empty()) return answer;
    if (tC < WaterCriticalPoint::Ttriple) {
        answer.refusal = "the vapour-liquid surface starts at the triple point of water (0.01 C)";
        return answer;
    }
    models_.T = tC;
    models_.P = pBar;
    const double bottom = surfaceBottom();
    const double top = surfaceTop();
    if (pBar < bottom || pBar > top) {
        answer.refusal = "at " + Refusal::number(tC) + " C liquid and vapour coexist from " +
                         Refusal::number(unit.fromBar(bottom)) + " to " +
                         Refusal::pressureIn(top, unit);
        return answer;
    }
    models_.liquidBranch.Update();
    models_.vaporBranch.Update();
    answer.liquidSalinity = Composition::weightPercent(models_.liquidBranch.x);
    answer.vapourSalinity = Composition::weightPercent(models_.vaporBranch.x);
    answer.refusal = firstOf(Refusal::unlessFinite(answer.liquidSalinity, "liquid salinity"),
                             Refusal::unlessFinite(answer.vapourSalinity, "vapour salinity"),
                             branchesBeyondReach(tC, pBar, unit));
    return answer;
}

PhaseCurves::Pressure PhaseCurves::bubblePressure(double tC, double salinityWt,
                                                 PressureUnit unit) {
    Pressure answer;
    answer.refusal = firstOf(Refusal::temperature(tC), Refusal::salinity(salinityWt));
    if (!answer.refusal.empty()) return answer;
    models_.X = Composition::moleFraction(salinityWt);
    const TwoPhaseDensity::Result result = TwoPhaseDensity::toLiquid(models_, tC);
    switch (result.outcome) {
        case TwoPhaseDensity::Outcome::belowWaterTriplePoint:
            answer.refusal =
                "the vapour-liquid surface starts at the triple point of water (0.01 C)";
            return answer;
        case TwoPhaseDensity::Outcome::liquidBelowCriticalSalinity:
            answer.refusal = "at " + Refusal::number(tC) + " C a brine boils only above the " +
                             "critical salinity, " +
                             Refusal::number(Composition::weightPercent(result.critical.x)) +
                             " wt.%";
            return answer;
        case TwoPhaseDensity::Outcome::liquidAboveHaliteSaturation:
            // Beyond halite saturation the brine holds halite and boils with it on the
            // three-phase curve, not on the liquid branch.
            answer.refusal = "a brine of " + Refusal::number(salinityWt) +
                             " wt.% NaCl is halite-saturated up to about " +
                             Refusal::number(result.haliteSaturationTemperature) + " C: at " +
                             Refusal::number(tC) + " C it holds halite, and its liquid (" +
                             Refusal::number(Composition::weightPercent(result.search.highest)) +
                             " wt.%) boils with it at the vapour + liquid + halite pressure, " +
                             Refusal::pressureIn(result.search.highestAt, unit);
            return answer;
        case TwoPhaseDensity::Outcome::completed:
            break;
        default:
            answer.refusal =
                InclusionCalculation::densityOutcome(models_, result, salinityWt, tC, false, 6)
                    .refusal;
            return answer;
    }
    answer.pressure = result.inclusion.p;
    answer.refusal = Refusal::unlessFinite(answer.pressure, "bubble-point pressure");
    return answer;
}

const char* PhaseCurves::name(Field field) {
    switch (field) {
        case Field::none:
            return "";
        case Field::liquid:
            return "liquid";
        case Field::vapour:
            return "vapour";
        case Field::supercriticalFluid:
            return "supercritical fluid";
        case Field::liquidVapour:
            return "liquid + vapour";
        case Field::liquidHalite:
            return "liquid + halite";
        case Field::vapourHalite:
            return "vapour + halite";
    }
    return "";
}

std::string PhaseCurves::phaseAt(double tC, double pBar, double salinityWt, std::string& refusal,
                                 PressureUnit unit) {
    return name(fieldAt(tC, pBar, salinityWt, refusal, unit));
}

PhaseCurves::Field PhaseCurves::fieldAt(double tC, double pBar, double salinityWt,
                                        std::string& refusal, PressureUnit unit) {
    refusal = firstOf(Refusal::temperature(tC), Refusal::pressure(pBar, "pressure", unit),
                      Refusal::salinity(salinityWt));
    if (!refusal.empty()) return Field::none;
    const double saturated = HaliteLiquidus::composition(tC, pBar);
    refusal = liquidusBeyondReach(tC, pBar, saturated, unit);
    if (!refusal.empty()) return Field::none;
    const double x = Composition::moleFraction(salinityWt);
    models_.T = tC;
    models_.P = pBar;
    const Field liquid = x > saturated ? Field::liquidHalite : Field::liquid;
    const double bottom = surfaceBottom();
    if (tC < WaterCriticalPoint::Ttriple || clearlyAboveVapourPressure(tC, pBar) ||
        pBar > surfaceTop()) {
        if (tC < WaterCriticalPoint::Tcrit) return liquid;
        // Above the critical curve a fluid at or above the critical temperature of its own
        // composition is neither liquid nor vapour, however dense it is.
        models_.critical.Update();
        return x > models_.critical.x ? liquid : Field::supercriticalFluid;
    }
    // Below the three-phase pressure halite meets a vapour; above the melting point of halite,
    // below the boiling pressure of liquid NaCl, every mixture is a vapour.
    if (pBar < bottom) {
        return x > 0.0 && tC <= NaClTriplePoint::tTripleNaCl ? Field::vapourHalite : Field::vapour;
    }
    models_.liquidBranch.Update();
    models_.vaporBranch.Update();
    refusal = branchesBeyondReach(tC, pBar, unit);
    if (!refusal.empty()) return Field::none;
    if (x >= models_.liquidBranch.x) return liquid;
    if (x <= models_.vaporBranch.x) return Field::vapour;
    return Field::liquidVapour;
}

}  // namespace brinovex
