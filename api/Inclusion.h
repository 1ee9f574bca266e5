#pragma once

#include <limits>
#include <string>
#include <vector>

#include "api/InclusionOutcome.h"
#include "api/Measurement.h"
#include "api/PressureUnit.h"
#include "calculator/InclusionModels.h"

namespace brinovex {

// One measured inclusion at the user's level: its calculation as the batch table and the
// console make it (°C, bar, wt.% NaCl, g/cm3 in the outcome's result as kg/m3), its isochore,
// and the trapping pressure at an independent temperature or the trapping temperature at an
// independent pressure. Holds its own models; one question at a time.
class Inclusion {
  public:
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();

    struct Row {
        double t;  // °C
        double p;  // bar
    };
    struct Isochore {
        std::string refusal;  // why there is no isochore; empty when there is one
        std::vector<Row> rows;
        std::string ending;  // why the table ends early, when it does
    };
    struct Trapping {
        std::string refusal;  // why this is no trapping condition of the inclusion
        double value = nan;   // bar for a pressure, °C for a temperature
    };

    // The mineral whose volume the inclusion's cavity follows along its isochore: none (the
    // cavity keeps its volume, the isochore of the fluid alone) or quartz.
    enum class Host { none, quartz };
    struct HostRow {
        double t;                 // °C
        double p;                 // bar, on the isochore corrected for the host
        double correction = nan;  // bar, p less the uncorrected isochore's at t
        double hostRatio = nan;   // the host's volume at (t, p) over its volume at (Th, Ph)
    };
    struct HostIsochore {
        std::string refusal;  // why there is no isochore; empty when there is one
        std::vector<HostRow> rows;
        std::string ending;  // why the table ends early, when it does
    };

    // The inclusion's salinity (wt.% NaCl) from its final ice-melting temperature (°C).
    static double salinityFromIceMelting(double tmIce);

    // A measurement `fromVapour` is computed from its salinity (the meltings, an entered
    // salinity, or an LVH inclusion's halite dissolving first at tm_halite) and its vapour
    // percentage, as computeFromVapour below, its outcome refused with the reason
    // noStateOfVapourFraction where that finds none.
    const InclusionOutcome& compute(const Measurement& m);
    const InclusionOutcome& outcome() const { return outcome_; }

    // The isochore of the last computed inclusion: rows 1 °C apart from homogenization up to
    // 900 °C or 5000 bar; or at the given temperatures (°C), each at or above homogenization.
    Isochore isochore();
    Isochore isochoreAt(const std::vector<double>& temperatures);

    // Where the isochore meets an independent temperature (°C) or pressure (bar). A refusal
    // quotes its pressures in `unit`, the one the caller's user reads.
    Trapping pressureAt(double tC, PressureUnit unit = {});
    Trapping temperatureAt(double pBar, PressureUnit unit = {});

    // The isochore in a host: rows 1 °C apart from homogenization, each with the correction
    // the host makes (bar, beside the uncorrected isochore at the same temperature); with
    // Host::none, the uncorrected rows with a correction of 0. And the trapping conditions on
    // it, as above.
    HostIsochore isochoreIn(Host host);
    Trapping pressureInHost(double tC, Host host, PressureUnit unit = {});
    Trapping temperatureInHost(double pBar, Host host, PressureUnit unit = {});

    // What the last computed inclusion looks like under the microscope at a room temperature
    // (°C): the volume percentages of vapour, liquid and halite its bulk salinity and density
    // split into there, and the degree of fill, the liquid's volume fraction.
    struct PhaseVolumes {
        std::string refusal;          // why there are none; empty when there are
        double t = nan;               // °C, the room temperature
        double vapour = nan;          // vol.%
        double liquid = nan;          // vol.%
        double halite = nan;          // vol.%, 0 without halite
        double degreeOfFill = nan;    // liquid volume fraction, 0 to 1
        double liquidSalinity = nan;  // wt.% NaCl of the liquid
        double pressure = nan;        // bar, inside the inclusion at t
    };
    PhaseVolumes phaseVolumes(double roomTemperature = 20.0);

    // The reverse, for an inclusion whose homogenization could not be measured: its bulk
    // density from its salinity (wt.% NaCl) and the vapour's volume percentage at a room
    // temperature (°C), and from the density where it homogenizes (Th, Ph). The inclusion so
    // found becomes the computed one: its outcome, isochore and trapping conditions follow.
    // A standard deviation of the vapour percentage is carried through by ±σ, half the
    // difference of the two neighbours' answers.
    struct FromVapour {
        std::string refusal;   // why there is no answer; empty when there is
        double density = nan;  // g/cm3, bulk
        double densitySd = nan;
        double homogenization = nan;  // °C, Th
        double homogenizationSd = nan;
        double pressure = nan;  // bar, Ph
        double pressureSd = nan;
        bool toVapour = false;  // homogenizes into the vapour
        double liquid = nan;    // vol.% at room temperature
        double halite = nan;    // vol.%
    };
    FromVapour computeFromVapour(double salinity, double vapourPercent,
                                 double vapourPercentSd = 0.0, double roomTemperature = 20.0);

  private:
    const InclusionOutcome& computeSeen(const Measurement& m);
    std::string notComputed() const;
    // Whether what was computed since `before` (a count of Water::earlierStateReads) may
    // depend on an earlier inclusion: the models read a state the water equation of state
    // could not solve, which holds what the earlier inclusion left.
    bool dependsOnEarlier(unsigned long before) const;
    // Models built afresh, and the inclusion computed on them again.
    void renew();
    // compute() on these models, or again on fresh ones where it may depend on an earlier
    // inclusion.
    template <class Compute>
    auto asOnFreshModels(Compute compute);
    Isochore traced();
    Trapping pressureOn(double tC, PressureUnit unit, Host host = Host::none);
    Trapping temperatureOn(double pBar, PressureUnit unit, Host host = Host::none);
    HostIsochore tracedIn(Host host);

    // The models are kept from one inclusion to the next: building and releasing them costs more
    // than a two-phase inclusion's whole calculation. Every answer is that of models built
    // afresh for the inclusion, as the calculator builds them for its one inclusion per run:
    // where an answer may depend on an earlier inclusion, it is computed again on fresh models.
    InclusionModels models_;
    bool modelsUsed_ = false;  // the models have computed something since they were built
    bool reused_ = false;      // they had computed another inclusion before this one
    Measurement measurement_;
    InclusionOutcome outcome_;
};

}  // namespace brinovex
