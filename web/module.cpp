// The WebAssembly module's entry points, called from JavaScript with numbers and UTF-8
// strings; every answer is JSON or CSV text, valid until the next call, its length in bytes
// from bx_answer_size (a table's text may hold any byte, a NUL too).
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "api/Measurement.h"
#include "api/PressureUnit.h"
#include "table/TableFormat.h"
#include "web/WebCalculator.h"
#include "web/WebTable.h"

namespace {

// The page's choice of pressure unit: 0 bar, 1 MPa, 2 kbar.
brinovex::PressureUnit unitOf(int code) {
    using Unit = brinovex::PressureUnit::Name;
    return brinovex::PressureUnit(code == 1 ? Unit::megapascal : code == 2 ? Unit::kilobar : Unit::bar);
}

std::string answer;
brinovex::WebTable table;

const char* give(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int bx_answer_size() {
    return static_cast<int>(answer.size());
}

// One inclusion. Temperatures in °C, salinity in wt.% NaCl; a trapping temperature that is
// not a number asks for no trapping pressure; `system` 0 H2O-NaCl, 1 H2O-NaCl-CaCl2. The two-phase salinity comes from `melting`,
// the final ice melting (fromMelting 1) or the final hydrohalite melting (2), or is the
// salinity entered (0). `host` 0 none, 1 quartz: the isochore and trapping pressure
// corrected for it.
EMSCRIPTEN_KEEPALIVE const char* bx_inclusion(const char* id, int threePhase, int fromMelting,
                                              double melting, double salinity, int toVapour,
                                              double homogenization, double haliteDissolution,
                                              double meltingSd, double haliteDissolutionSd,
                                              double homogenizationSd, double trappingTemperature,
                                              int unit, int system, double hydrohaliteMelting,
                                              double naCa, double vapourPercent,
                                              double vapourPercentSd, double roomTemperature,
                                              int monteCarloDraws, double seed,
                                              double meltingHigh, double salinityHigh,
                                              double homogenizationHigh,
                                              double haliteDissolutionHigh,
                                              double trappingTemperatureHigh, int host) {
    brinovex::Measurement m;
    m.type = threePhase ? brinovex::Measurement::Type::threePhase
                        : brinovex::Measurement::Type::twoPhase;
    m.fromIceMelting = fromMelting == 1;
    m.fromHydrohalite = fromMelting == 2;
    (m.fromHydrohalite ? m.hydrohaliteMelting : m.iceMelting) = melting;
    (m.fromHydrohalite ? m.hydrohaliteMeltingSd : m.iceMeltingSd) = meltingSd;
    m.salinity = salinity;
    m.toVapour = toVapour != 0;
    m.homogenization = homogenization;
    m.haliteDissolution = haliteDissolution;
    m.haliteDissolutionSd = haliteDissolutionSd;
    m.homogenizationSd = homogenizationSd;
    // H2O-NaCl-CaCl2 (system 1): the ice melting with the hydrohalite melting where it is a
    // number, or with a Na/Ca mass ratio.
    if (system == 1) {
        m.system = brinovex::Measurement::System::h2oNaClCaCl2;
        m.fromHydrohalite = !std::isnan(hydrohaliteMelting);
        if (m.fromHydrohalite) m.hydrohaliteMelting = hydrohaliteMelting;
        m.naCa = naCa;
    }
    // Th not measured (NaN): the vapour's vol.% at the room temperature gives it. A room
    // temperature that is a number asks for the volume fractions there.
    m.fromVapour = std::isnan(homogenization) && !std::isnan(vapourPercent);
    m.vapourPercent = vapourPercent;
    m.vapourPercentSd = std::isnan(vapourPercentSd) ? 0.0 : vapourPercentSd;
    if (host == 1) m.host = brinovex::Measurement::Host::quartz;
    const bool phaseVolumes = !std::isnan(roomTemperature);
    if (phaseVolumes) m.roomTemperature = roomTemperature;
    // An input typed as a range low..high comes as its low end and, in its own argument, its
    // high end (NaN where it is a value): uniform over the range, as a table's cell gives it.
    using M = brinovex::Measurement;
    brinovex::WebCalculator::Ranges ranges;
    const auto range = [&m](double high, double M::*value, double M::*sd,
                            M::Distribution M::*distribution, brinovex::WebCalculator::Range& ends) {
        if (std::isnan(high) || std::isnan(m.*value)) return;
        ends = {m.*value, high};
        m.setRange(value, sd, distribution, ends.low, ends.high);
    };
    if (m.fromHydrohalite && system != 1) {
        range(meltingHigh, &M::hydrohaliteMelting, &M::hydrohaliteMeltingSd,
              &M::hydrohaliteMeltingDistribution, ranges.melting);
    } else if (m.fromIceMelting) {
        range(meltingHigh, &M::iceMelting, &M::iceMeltingSd, &M::iceMeltingDistribution,
              ranges.melting);
    } else {
        range(salinityHigh, &M::salinity, &M::salinitySd, &M::salinityDistribution,
              ranges.salinity);
    }
    range(homogenizationHigh, &M::homogenization, &M::homogenizationSd,
          &M::homogenizationDistribution, ranges.homogenization);
    if (threePhase) {
        range(haliteDissolutionHigh, &M::haliteDissolution, &M::haliteDissolutionSd,
              &M::haliteDissolutionDistribution, ranges.haliteDissolution);
    }
    m.trappingTemperature = trappingTemperature;
    range(trappingTemperatureHigh, &M::trappingTemperature, &M::trappingTemperatureSd,
          &M::trappingTemperatureDistribution, ranges.trappingTemperature);
    return give(brinovex::WebCalculator::inclusion(
        id, m, m.trappingTemperature, unitOf(unit), phaseVolumes, monteCarloDraws,
        static_cast<std::uint64_t>(seed), ranges));
}

EMSCRIPTEN_KEEPALIVE const char* bx_number(const char* text) {
    return give(brinovex::WebCalculator::number(text));
}

// The outputs the page shows, with pressures in `unit` (0 bar, 1 MPa, 2 kbar).
EMSCRIPTEN_KEEPALIVE const char* bx_outputs(int unit) {
    return give(brinovex::WebCalculator::outputs(unitOf(unit)));
}

EMSCRIPTEN_KEEPALIVE const char* bx_phase_curves() {
    return give(brinovex::WebCalculator::phaseCurves());
}

// The table's bytes as they are, `size` of them; rows grouped by the column `group` (none
// where empty); pressures in `unit` (0 bar, 1 MPa, 2 kbar), every digit where `everyDigit`;
// rows without a system column of `system` (0 H2O-NaCl, 1 H2O-NaCl-CaCl2); every row's volume
// fractions at a room temperature that is a number, °C. With monteCarloDraws > 0, every row
// with the Monte Carlo uncertainty of that many draws from `seed`; the assemblages' boiling
// within `boilingGap` °C (NaN: from the rows' th_sd); rows without a host column in `host`
// (0 none, 1 quartz).
EMSCRIPTEN_KEEPALIVE const char* bx_table_open(const char* bytes, int size, const char* group,
                                               int unit, int everyDigit, int system,
                                               double roomTemperature, int monteCarloDraws,
                                               double seed, double boilingGap, int host) {
    table.setMonteCarlo(monteCarloDraws, static_cast<std::uint64_t>(seed));
    table.setBoilingGap(boilingGap);
    brinovex::TableFormat format;
    format.pressureUnit = unitOf(unit);
    if (everyDigit != 0) format.setDigits(brinovex::TableFormat::everyDigit);
    return give(table.open(std::string(bytes, static_cast<std::size_t>(size)), group, format,
                           system == 1 ? brinovex::Measurement::System::h2oNaClCaCl2
                                       : brinovex::Measurement::System::h2oNaCl,
                           roomTemperature,
                           host == 1 ? brinovex::Measurement::Host::quartz
                                     : brinovex::Measurement::Host::none));
}

EMSCRIPTEN_KEEPALIVE const char* bx_table_step(int most) {
    return give(table.step(static_cast<std::size_t>(most)));
}

// The results (0) or isochore (1) table's text made since last taken.
EMSCRIPTEN_KEEPALIVE const char* bx_table_take(int which) {
    return give(which == 0 ? table.takeResults() : table.takeIsochores());
}

EMSCRIPTEN_KEEPALIVE const char* bx_table_assemblages() {
    return give(table.assemblages());
}

}  // extern "C"
