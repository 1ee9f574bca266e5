#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <utility>

#include "api/Measurement.h"

namespace brinovex {

// The measured temperatures of one inclusion as options, named after the batch table's
// columns: --th with --salinity, --tm-ice or --tm-hydrohalite (and --mode) for a vapour +
// liquid inclusion, --th
// with --tm-halite for a vapour + liquid + halite one; with `deviations`, also their standard
// deviations (--tm-ice-sd, --th-sd, --tm-halite-sd); and the host mineral (--host quartz).
class MeasurementOptions {
  public:
    void add(CLI::App& command, bool deviations);

    // The measurement the options describe; a usage error (CLI::ValidationError) when they
    // describe none. Without --th, --vapour-vol-pct (the vapour's vol.% estimated at
    // --room-temperature, default 20 °C) gives the density, Th and Ph.
    Measurement measurement() const;
    // The two kinds of inclusion and their options, for a subcommand's footer.
    static std::string kinds();
    // The measurement in words, for the answer's title.
    static std::string describe(const Measurement& m);
    // Was --room-temperature given?
    bool roomTemperatureGiven() const { return roomTemperature_.has_value(); }
    // The same, with the host where there is one: "..., in quartz".
    static std::string describeInHost(const Measurement& m);

  private:
    std::optional<double> th_, salinity_, tmIce_, tmHydrohalite_, tmHalite_, te_;
    std::optional<double> thSd_, tmIceSd_, tmHydrohaliteSd_, tmHaliteSd_;
    std::optional<double> naCa_, naCaSd_;
    std::optional<double> vapourVolPct_, vapourVolPctSd_, roomTemperature_;
    // The ends of a measurement given as a range LOW..HIGH.
    std::optional<std::pair<double, double>> thRange_, salinityRange_, tmIceRange_,
        tmHydrohaliteRange_, tmHaliteRange_;
    std::string mode_;
    std::string system_;
    std::string host_;
};

}  // namespace brinovex
