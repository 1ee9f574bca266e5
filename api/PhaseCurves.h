#pragma once

#include <limits>
#include <string>

#include "api/PressureUnit.h"
#include "calculator/InclusionModels.h"

namespace brinovex {

// The boundaries of the phase fields of H2O-NaCl in °C, bar and wt.% NaCl: the vapour +
// liquid + halite curve, the halite liquidus, the critical curve (at a temperature, and for
// a salinity), the vapour-liquid surface and the bubble-point pressure of a brine, and the
// phases present at a state. One object holds its own models and answers one question at a
// time.
class PhaseCurves {
  public:
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    static constexpr double highestCriticalTemperature = 1000.0;  // °C, the fitted range

    struct Pressure {
        std::string refusal;    // why there is no answer; empty when answered
        double pressure = nan;  // bar
    };
    struct Solubility {
        std::string refusal;
        double salinity = nan;  // wt.% NaCl of the halite-saturated liquid
        double pressure = nan;  // bar, where it was taken
    };
    struct CriticalPoint {
        std::string refusal;
        double temperature = nan;  // °C
        double pressure = nan;     // bar
        double salinity = nan;     // wt.% NaCl
        double density = nan;      // g/cm3
    };
    struct Surface {
        std::string refusal;
        double liquidSalinity = nan;  // wt.% NaCl of the liquid branch
        double vapourSalinity = nan;  // wt.% NaCl of the vapour branch
    };

    // Pressure of the vapour + liquid + halite assemblage at a temperature, °C, up to the
    // triple point of NaCl (800.7 °C).
    Pressure threePhasePressure(double tC);
    // Salinity of halite-saturated liquid at (°C, bar), and on the three-phase curve at °C.
    // Refusals say their pressures in `unit`, the one the caller's user reads.
    Solubility haliteSolubility(double tC, double pBar, PressureUnit unit = {});
    Solubility haliteSolubilityOnThreePhaseCurve(double tC);
    // The critical point at a temperature (°C, 373.976 to 1000), and that of a salinity.
    CriticalPoint criticalPointAt(double tC);
    CriticalPoint criticalPointOf(double salinityWt);
    // Both branches of the vapour-liquid surface at (°C, bar).
    Surface surfaceAt(double tC, double pBar, PressureUnit unit = {});
    // The pressure at which a brine of the salinity starts to boil at the temperature: its
    // liquid lies on the liquid branch of the vapour-liquid surface.
    Pressure bubblePressure(double tC, double salinityWt, PressureUnit unit = {});
    // The phase field of a state: one fluid, or the assemblage it separates into.
    enum class Field {
        none,                // no answer: the state is out of range
        liquid,              // one liquid
        vapour,              // one vapour
        supercriticalFluid,  // one fluid above the critical curve (at or above the critical
                             // temperature of its composition and above the critical pressure)
        liquidVapour,        // liquid + vapour
        liquidHalite,        // liquid + halite
        vapourHalite,        // vapour + halite
    };
    // The phases present at (°C, bar, wt.%); none with a refusal for a state out of range.
    Field fieldAt(double tC, double pBar, double salinityWt, std::string& refusal,
                  PressureUnit unit = {});
    // The same, in words: "liquid", "vapour", "supercritical fluid", "liquid + vapour",
    // "liquid + halite", "vapour + halite"; empty with a refusal.
    std::string phaseAt(double tC, double pBar, double salinityWt, std::string& refusal,
                        PressureUnit unit = {});
    static const char* name(Field field);

  private:
    // Why the halite liquidus, extrapolated far beyond the pressures it was fitted to (up to
    // 5000 bar), gives no salinity at (°C, bar) below the melting temperature of halite: its
    // mole fraction there, x, below 0 or above 1 (from about 18 kbar). Empty where it gives
    // one.
    static std::string liquidusBeyondReach(double tC, double pBar, double x, PressureUnit unit);
    // The lower end of the vapour-liquid surface at the models' T: the vapour + liquid +
    // halite pressure up to the triple point of NaCl (800.7 °C), the boiling pressure of liquid
    // NaCl above it, where the three-phase curve's polynomial would fall below zero.
    double surfaceBottom();
    // Why the branches of the vapour-liquid surface, updated at (°C, bar), are no salinities:
    // above the melting point of halite, just above the boiling pressure of liquid NaCl (up
    // to a third above it at 1000 °C), the vapour branch passes pure NaCl. Empty where both
    // lie between 0 and 100 wt.%.
    std::string branchesBeyondReach(double tC, double pBar, PressureUnit unit) const;
    // The upper end of the vapour-liquid surface at T: water's vapour pressure below its
    // critical point, the critical pressure above it.
    double surfaceTop();
    InclusionModels models_;
};

}  // namespace brinovex
