#include "shell/MeasurementOptions.h"

#include <cmath>

#include "shell/Answer.h"
#include "shell/NumberOption.h"

namespace brinovex {

namespace {

// A standard deviation: zero when not given, as in the batch table.
double deviation(const std::optional<double>& sd, const char* name) {
    if (sd && *sd < 0.0) throw CLI::ValidationError(std::string(name) + " is negative");
    return sd.value_or(0.0);
}

}  // namespace

void MeasurementOptions::add(CLI::App& command, bool deviations) {
    NumberOption::addMeasured(command, "--th", th_, thRange_, "homogenization temperature, °C",
                              "T_C");
    CLI::Option* salinity =
        NumberOption::addMeasured(command, "--salinity", salinity_, salinityRange_,
                                  "salinity, wt.% NaCl (two-phase)", "S_wt");
    CLI::Option* tmIce = NumberOption::addMeasured(command, "--tm-ice", tmIce_, tmIceRange_,
                                                   "final ice melting, °C (two-phase)", "T_C");
    CLI::Option* tmHydrohalite =
        NumberOption::addMeasured(command, "--tm-hydrohalite", tmHydrohalite_, tmHydrohaliteRange_,
                                  "final hydrohalite melting, °C (two-phase)", "T_C");
    CLI::Option* mode =
        command.add_option("--mode", mode_, "homogenizes to L liquid (default) or V vapour")
            ->transform(CLI::IsMember({"L", "V"}, CLI::ignore_case).description(""))
            ->type_name("L|V");
    NumberOption::add(command, "--te", te_,
                      "first (eutectic) melting, °C, for a warning", "T_C");
    salinity->excludes(tmHydrohalite);
    CLI::Option* tmHalite =
        NumberOption::addMeasured(command, "--tm-halite", tmHalite_, tmHaliteRange_,
                                  "halite dissolution, °C (three-phase)", "T_C");
    salinity->excludes(tmIce);
    tmHalite->excludes(salinity)->excludes(tmIce)->excludes(tmHydrohalite)->excludes(mode);
    CLI::Option* system =
        command.add_option("--system", system_,
                           "the salts: h2o-nacl (default) or h2o-nacl-cacl2")
            ->check(CLI::IsMember({"h2o-nacl", "h2o-nacl-cacl2"}, CLI::ignore_case))
            ->type_name("SYSTEM");
    system->excludes(tmHalite);
    CLI::Option* naCa = NumberOption::add(command, "--na-ca", naCa_,
                                          "H2O-NaCl-CaCl2: a Na/Ca mass ratio, with --tm-ice",
                                          "R");
    naCa->needs(system)->needs(tmIce)->excludes(tmHydrohalite);
    CLI::Option* vapour = NumberOption::add(
        command, "--vapour-vol-pct", vapourVolPct_,
        "no Th: the vapour's vol.% gives density, Th, Ph", "V");
    vapour->excludes(mode);
    NumberOption::add(command, "--room-temperature", roomTemperature_,
                      "room temperature, °C (default 20)", "T_C");
    command
        .add_option("--host", host_,
                    "host mineral: none (default) or quartz")
        ->check(CLI::IsMember({"none", "quartz", "qz", "qtz"}, CLI::ignore_case))
        ->type_name("HOST");
    if (!deviations) return;
    NumberOption::add(command, "--vapour-vol-pct-sd", vapourVolPctSd_,
                      "one standard deviation of --vapour-vol-pct, vol.%", "V")
        ->needs(vapour);
    NumberOption::add(command, "--na-ca-sd", naCaSd_, "one standard deviation of --na-ca", "R")
        ->needs(naCa);
    NumberOption::add(command, "--th-sd", thSd_, "one standard deviation of --th, °C", "T_C");
    NumberOption::add(command, "--tm-ice-sd", tmIceSd_, "one standard deviation of --tm-ice, °C",
                      "T_C")
        ->needs(tmIce);
    NumberOption::add(command, "--tm-hydrohalite-sd", tmHydrohaliteSd_,
                      "one standard deviation of --tm-hydrohalite, °C", "T_C")
        ->needs(tmHydrohalite);
    NumberOption::add(command, "--tm-halite-sd", tmHaliteSd_,
                      "one standard deviation of --tm-halite, °C", "T_C")
        ->needs(tmHalite);
}

Measurement MeasurementOptions::measurement() const {
    Measurement m;
    m.fromVapour = !th_ && vapourVolPct_;
    m.vapourPercent = vapourVolPct_.value_or(Measurement::notGiven);
    m.vapourPercentSd = deviation(vapourVolPctSd_, "--vapour-vol-pct-sd");
    m.roomTemperature = roomTemperature_.value_or(m.roomTemperature);
    if (!m.fromVapour) {
        m.homogenization = NumberOption::required(
            th_, "a homogenization temperature (--th), or the vapour's volume (--vapour-vol-pct)");
    }
    m.homogenizationSd = deviation(thSd_, "--th-sd");
    using M = Measurement;
    NumberOption::rangeInto(thRange_, m.homogenizationSd > 0.0, "--th", "--th-sd", m,
                            &M::homogenization, &M::homogenizationSd,
                            &M::homogenizationDistribution);
    m.firstMelting = te_.value_or(Measurement::notGiven);
    const std::string host = CLI::detail::to_lower(host_);
    if (!host.empty() && host != "none") m.host = Measurement::Host::quartz;
    if (tmHalite_) {
        m.type = Measurement::Type::threePhase;
        m.haliteDissolution = *tmHalite_;
        m.haliteDissolutionSd = deviation(tmHaliteSd_, "--tm-halite-sd");
        NumberOption::rangeInto(tmHaliteRange_, m.haliteDissolutionSd > 0.0, "--tm-halite",
                                "--tm-halite-sd", m, &M::haliteDissolution,
                                &M::haliteDissolutionSd, &M::haliteDissolutionDistribution);
        return m;
    }
    if (!salinity_ && !tmIce_ && !tmHydrohalite_) {
        throw CLI::ValidationError(
            "a salinity (--salinity) or a final ice- or hydrohalite-melting temperature "
            "(--tm-ice, --tm-hydrohalite) is needed, or a halite dissolution temperature "
            "(--tm-halite) for a three-phase inclusion");
    }
    m.type = Measurement::Type::twoPhase;
    m.fromIceMelting = tmIce_.has_value();
    m.iceMelting = tmIce_.value_or(0.0);
    m.salinity = salinity_.value_or(0.0);
    m.iceMeltingSd = deviation(tmIceSd_, "--tm-ice-sd");
    m.fromHydrohalite = tmHydrohalite_.has_value();
    m.hydrohaliteMelting = tmHydrohalite_.value_or(0.0);
    m.hydrohaliteMeltingSd = deviation(tmHydrohaliteSd_, "--tm-hydrohalite-sd");
    NumberOption::rangeInto(tmIceRange_, m.iceMeltingSd > 0.0, "--tm-ice", "--tm-ice-sd", m,
                            &M::iceMelting, &M::iceMeltingSd, &M::iceMeltingDistribution);
    NumberOption::rangeInto(tmHydrohaliteRange_, m.hydrohaliteMeltingSd > 0.0, "--tm-hydrohalite",
                            "--tm-hydrohalite-sd", m, &M::hydrohaliteMelting,
                            &M::hydrohaliteMeltingSd, &M::hydrohaliteMeltingDistribution);
    NumberOption::rangeInto(salinityRange_, false, "--salinity", "", m, &M::salinity,
                            &M::salinitySd, &M::salinityDistribution);
    m.toVapour = mode_ == "V";
    if (CLI::detail::to_lower(system_) == "h2o-nacl-cacl2") {
        m.system = Measurement::System::h2oNaClCaCl2;
        m.naCa = naCa_.value_or(Measurement::notGiven);
        m.naCaSd = deviation(naCaSd_, "--na-ca-sd");
    }
    return m;
}

std::string MeasurementOptions::kinds() {
    return "A two-phase (vapour + liquid) inclusion: --th with --salinity, --tm-ice or\n"
           "--tm-hydrohalite (both meltings: the later counts), and --mode V when it\n"
           "homogenizes to the vapour. A three-phase (vapour + liquid\n"
           "+ halite) one: --tm-halite, and --th where the bubble disappears; their order\n"
           "tells which disappears last. Where Th could not be measured (the inclusion\n"
           "decrepitated, or its bubble never fills), --vapour-vol-pct in place of --th: the\n"
           "vapour's volume percentage seen at --room-temperature (default 20 °C). A\n"
           "measurement seen between two readings may be given as a range, LOW..HIGH\n"
           "(--th 150..160, --tm-ice=-3.6..-3.4), read as uniform over it, as a table's\n"
           "cell; then without its -sd.\n";
}

std::string MeasurementOptions::describeInHost(const Measurement& m) {
    return describe(m) + (m.host == Measurement::Host::quartz ? ", in quartz" : "");
}

std::string MeasurementOptions::describe(const Measurement& m) {
    const auto t = [](double value) { return Answer::shown(value) + " °C"; };
    if (m.fromVapour) {
        const bool lvh = m.type == Measurement::Type::threePhase;
        const std::string salinity =
            lvh                        ? "halite dissolving at " + t(m.haliteDissolution)
            : m.hydrohaliteMeltsLast() ? "final hydrohalite melting at " + t(m.hydrohaliteMelting)
            : m.fromIceMelting         ? "final ice melting at " + t(m.iceMelting)
                                       : Answer::shown(m.salinity) + " wt.% NaCl";
        return "inclusion with " + salinity + ", Th not measured: " +
               Answer::shown(m.vapourPercent) + " vol.% vapour at " + t(m.roomTemperature);
    }
    if (m.type == Measurement::Type::threePhase) {
        return m.haliteDissolvesFirst()
                   ? "three-phase inclusion: halite dissolves at " + t(m.haliteDissolution) +
                         ", the bubble disappears at " + t(m.homogenization)
                   : "three-phase inclusion: the bubble disappears at " + t(m.homogenization) +
                         ", halite dissolves at " + t(m.haliteDissolution);
    }
    if (m.system == Measurement::System::h2oNaClCaCl2 && m.fromIceMelting) {
        const std::string second =
            m.fromHydrohalite ? " and hydrohalite at " + t(m.hydrohaliteMelting)
            : !std::isnan(m.naCa) ? ", Na/Ca " + Answer::shown(m.naCa)
                                  : "";
        return "two-phase H2O-NaCl-CaCl2 inclusion with final ice melting at " + t(m.iceMelting) +
               second + ": homogenizes to the " + (m.toVapour ? "vapour" : "liquid") + " at " +
               t(m.homogenization);
    }
    const std::string salinity =
        m.hydrohaliteMeltsLast() ? "with final hydrohalite melting at " + t(m.hydrohaliteMelting)
        : m.fromIceMelting       ? "with final ice melting at " + t(m.iceMelting)
                                 : "of " + Answer::shown(m.salinity) + " wt.% NaCl";
    return "two-phase inclusion " + salinity +
           ": homogenizes to the " + (m.toVapour ? "vapour" : "liquid") + " at " +
           t(m.homogenization);
}

}  // namespace brinovex
