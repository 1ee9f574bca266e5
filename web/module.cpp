// The WebAssembly module's entry points, called from JavaScript with numbers and UTF-8
// strings; every answer is JSON or CSV text, valid until the next call.
#include <emscripten/emscripten.h>

#include <string>

#include "api/Measurement.h"
#include "web/WebCalculator.h"
#include "web/WebTable.h"

namespace {

std::string answer;
brinovex::WebTable table;

const char* give(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

extern "C" {

// One inclusion. Temperatures in °C, salinity in wt.% NaCl; a trapping temperature that is
// not a number asks for no trapping pressure. The two-phase salinity comes from `melting`,
// the final ice melting (fromMelting 1) or the final hydrohalite melting (2), or is the
// salinity entered (0).
EMSCRIPTEN_KEEPALIVE const char* bx_inclusion(const char* id, int threePhase, int fromMelting,
                                              double melting, double salinity, int toVapour,
                                              double homogenization, double haliteDissolution,
                                              double meltingSd, double haliteDissolutionSd,
                                              double homogenizationSd, double trappingTemperature) {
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
    return give(brinovex::WebCalculator::inclusion(id, m, trappingTemperature));
}

EMSCRIPTEN_KEEPALIVE const char* bx_phase_curves() {
    return give(brinovex::WebCalculator::phaseCurves());
}

EMSCRIPTEN_KEEPALIVE const char* bx_table_open(const char* csvText) {
    return give(table.open(csvText));
}

EMSCRIPTEN_KEEPALIVE const char* bx_table_compute(int row) {
    return give(table.compute(static_cast<std::size_t>(row)));
}

EMSCRIPTEN_KEEPALIVE const char* bx_table_results() {
    return give(table.resultsCsv());
}

EMSCRIPTEN_KEEPALIVE const char* bx_table_isochores() {
    return give(table.isochoresCsv());
}

}  // extern "C"
