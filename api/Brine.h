#pragma once

#include <limits>
#include <string>

#include "api/PhaseCurves.h"

namespace brinovex {

// A homogeneous H2O-NaCl fluid at a temperature (°C), pressure (bar) and salinity (wt.% NaCl):
// its density, molar volume, enthalpy and heat capacity, and the phases present there. Every
// number belongs to one fluid, which `fluid` names. Inside a two-phase field they are those of
// the homogeneous, metastable fluid: the superheated liquid or supercooled vapour on the side
// the volume model puts it, the liquid supersaturated in halite. Where a model gives no finite
// number (a density that is not positive, water unsolvable at a scaled temperature) the state is
// refused with the reason and every number is NaN.
class Brine {
  public:
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();

    struct State {
        std::string refusal;        // why there is no answer; empty when answered
        double density = nan;       // g/cm3
        double molarVolume = nan;   // cm3/mol
        double enthalpy = nan;      // J/kg, on the water equation of state's scale
        double heatCapacity = nan;  // J/(kg K), isobaric
        std::string phase;          // the phases present, as PhaseCurves::phaseAt names them
        std::string fluid;          // the fluid the numbers describe: "liquid", "vapour",
                                    // "supercritical fluid", "metastable liquid",
                                    // "metastable vapour", "metastable fluid"
    };

    // A refusal says its pressures in `unit`, the one the caller's user reads.
    State at(double tC, double pBar, double salinityWt, PressureUnit unit = {});

  private:
    State compute(double tC, double pBar, double salinityWt, PressureUnit unit);
    // The models are kept from one state to the next. Where water cannot be solved at a state
    // they need, they read what an earlier state left: that state is computed again on models
    // built afresh, so that every answer is the one of fresh models.
    PhaseCurves curves_;
    InclusionModels models_;
    bool fresh_ = true;  // the models have computed nothing since they were built
};

}  // namespace brinovex
