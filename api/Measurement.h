#pragma once

#include <cmath>
#include <limits>

namespace brinovex {

// What was measured on one inclusion, as one row of the input table states it. A two-phase
// (vapour + liquid) inclusion has its salinity from the final ice melting or as entered, and
// homogenizes to the liquid or to the vapour; a three-phase (vapour + liquid + halite)
// inclusion has a halite-dissolution and a vapour-disappearance temperature, whose order
// tells which phase disappears last. Standard deviations of zero mean "not stated".
// Beside the measurement, a row may state an independent estimate of where the inclusion was
// trapped: a temperature (a mineral thermometer) or a pressure (a barometer, a depth), at
// which the trapping pressure or temperature is read off the isochore.
struct Measurement {
    enum class Type { twoPhase, threePhase };
    // The salts of the brine, for a two-phase inclusion's salinity from its final meltings:
    // NaCl alone, or NaCl and CaCl2 (the brines of sedimentary basins), whose ice and
    // hydrohalite melt down to the ternary eutectic near -52 °C. Density, homogenization and
    // isochore are those of H2O-NaCl at the total salinity either way.
    enum class System { h2oNaCl, h2oNaClCaCl2 };
    static constexpr double notGiven = std::numeric_limits<double>::quiet_NaN();

    Type type = Type::twoPhase;
    bool fromIceMelting = false;     // two-phase: salinity from iceMelting, else salinity
    double iceMelting = 0.0;         // °C, final ice melting (tm_ice), either sign
    bool fromHydrohalite = false;    // two-phase: a final hydrohalite melting was measured
    double hydrohaliteMelting = 0.0;  // °C, final hydrohalite melting (tm_hydrohalite)
    double salinity = 0.0;           // wt.% NaCl, entered
    bool toVapour = false;           // two-phase: homogenizes to the vapour (mode V)
    double homogenization = 0.0;     // °C, th: two-phase homogenization, or vapour disappearance
    double haliteDissolution = 0.0;  // °C, tm_halite

    double iceMeltingSd = 0.0;         // °C, one standard deviation of iceMelting
    double hydrohaliteMeltingSd = 0.0;  // °C
    double haliteDissolutionSd = 0.0;  // °C
    double homogenizationSd = 0.0;     // °C

    double trappingTemperature = notGiven;  // °C, trap_t
    double trappingPressure = notGiven;     // bar, trap_p
    double trappingTemperatureSd = 0.0;     // °C
    double trappingPressureSd = 0.0;        // bar

    double firstMelting = notGiven;  // °C, te: the eutectic seen on heating, only for a warning

    System system = System::h2oNaCl;
    // H2O-NaCl-CaCl2: a Na/Ca mass ratio (g/g) measured otherwise (laser ablation, say), for a
    // salinity from the final ice melting alone.
    double naCa = notGiven;
    double naCaSd = 0.0;
    // One standard deviation of an entered salinity, wt.%: where the salinity is itself the
    // result of another calculation (the total salinity of H2O-NaCl-CaCl2).
    double salinitySd = 0.0;
    // How a stated deviation is spread about its value: normal (the scatter of repeated
    // readings), or uniform over a range with the value in its middle (a cell that gives a
    // range, a transition seen somewhere between two readings). A uniform range of half-width a
    // has the standard deviation a/sqrt(3), which the deviation field holds, so that the
    // first-order propagation and a Monte Carlo run read the same spread.
    enum class Distribution { normal, uniform };
    Distribution iceMeltingDistribution = Distribution::normal;
    Distribution hydrohaliteMeltingDistribution = Distribution::normal;
    Distribution haliteDissolutionDistribution = Distribution::normal;
    Distribution homogenizationDistribution = Distribution::normal;
    Distribution trappingTemperatureDistribution = Distribution::normal;
    Distribution trappingPressureDistribution = Distribution::normal;
    Distribution salinityDistribution = Distribution::normal;

    // An inclusion whose homogenization could not be seen (it decrepitated first, or its
    // vapour-rich bubble never fills): the vapour's volume percentage, estimated under the
    // microscope at roomTemperature, gives its bulk density with the salinity, and Th, the
    // mode and Ph follow from that density; homogenization and toVapour are then no inputs.
    // Beside a measured Th (fromVapour false) a vapour percentage is only compared with it.
    bool fromVapour = false;
    double vapourPercent = notGiven;  // vol.% at roomTemperature, 0 to below 100
    double vapourPercentSd = 0.0;     // vol.%
    double roomTemperature = 20.0;    // °C, where the volume fractions are seen

    // The value, deviation and distribution of one input read as the uniform range low..high:
    // its middle and (high - low)/sqrt(12).
    void setRange(double Measurement::*value, double Measurement::*sd,
                  Distribution Measurement::*distribution, double low, double high) {
        this->*value = (low + high) / 2;
        this->*sd = (high - low) / std::sqrt(12.0);
        this->*distribution = Distribution::uniform;
    }

    // Two-phase: the salinity comes from the final hydrohalite melting where hydrohalite is the
    // last solid to melt, that is where no ice melting is given or the ice melted before it
    // (an ice melting is a melting below 0 °C, whatever its sign).
    bool hydrohaliteMeltsLast() const {
        return fromHydrohalite && (!fromIceMelting || hydrohaliteMelting > -std::fabs(iceMelting));
    }
    bool iceMeltsLast() const { return fromIceMelting && !hydrohaliteMeltsLast(); }

    // Three-phase: the halite dissolves before (or as) the bubble disappears, so total
    // homogenization is by vapour disappearance; otherwise by halite dissolution.
    bool haliteDissolvesFirst() const { return haliteDissolution <= homogenization; }
};

}  // namespace brinovex
