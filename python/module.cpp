// The compiled part of the Python package brinovex: the user-level layer's questions as
// element-wise calls over flat arrays of equal length, which the package's Python part
// broadcasts, reshapes and turns into results or exceptions. Every call computes with the
// interpreter lock released, on worker threads each holding layer objects of its own.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "api/Brine.h"
#include "api/Inclusion.h"
#include "api/InclusionCalculation.h"
#include "api/MonteCarlo.h"
#include "api/PhaseCurves.h"
#include "api/PressureUnit.h"
#include "api/PureWater.h"
#include "api/SalinityCurves.h"
#include "calculator/Composition.h"
#include "python/Columns.h"
#include "python/MeasurementInput.h"
#include "python/ParallelLoop.h"
#include "calculator/NumberText.h"
#include "table/CellRange.h"
#include "table/CellTable.h"
#include "table/InclusionReader.h"
#include "table/Outputs.h"
#include "table/RowComputation.h"

namespace py = pybind11;
using namespace brinovex;

namespace {

using Array = py::array_t<double, py::array::c_style | py::array::forcecast>;

struct NoWorkspace {};

// Runs `body(workspace, columns, i)` for every element without the interpreter lock.
template <class Workspace, class Body>
py::dict elementwise(std::size_t n, unsigned threads, Columns columns, Body body) {
    bool completed = false;
    {
        py::gil_scoped_release release;
        completed = ParallelLoop::run<Workspace>(
            n, threads,
            [&columns, &body](Workspace& workspace, std::size_t i) { body(workspace, columns, i); },
            // Ctrl-C: Python's handler has only noted the signal; it runs here, and its
            // KeyboardInterrupt ends the call.
            [] {
                py::gil_scoped_acquire acquire;
                return PyErr_CheckSignals() != 0;
            });
    }
    if (!completed) throw py::error_already_set();
    return columns.toPython();
}

// The common length of a call's arrays, which the package passes broadcast and flat.
std::size_t length(std::initializer_list<std::reference_wrapper<const Array>> arrays) {
    const py::ssize_t n = arrays.begin()->get().size();
    for (const Array& a : arrays) {
        if (a.size() != n) throw py::value_error("the arrays of a call differ in length");
    }
    return static_cast<std::size_t>(n);
}

// The numbers of an answer in the row's columns, in order, or its refusal.
void put(Columns& c, std::size_t i, const std::string& refusal,
         std::initializer_list<double> numbers) {
    c.refusal(i) = refusal;
    if (!refusal.empty()) return;
    std::size_t column = 0;
    for (const double number : numbers) c.number(column++, i) = number;
}

void put(Columns& c, std::size_t i, const PhaseCurves::Pressure& a) {
    put(c, i, a.refusal, {a.pressure});
}

void put(Columns& c, std::size_t i, const PhaseCurves::Solubility& a) {
    put(c, i, a.refusal, {a.salinity, a.pressure});
}

void put(Columns& c, std::size_t i, const PhaseCurves::CriticalPoint& a) {
    put(c, i, a.refusal, {a.temperature, a.pressure, a.salinity, a.density});
}

void put(Columns& c, std::size_t i, const PureWater::Saturation& a) {
    put(c, i, a.refusal, {a.temperature, a.pressure, a.liquidDensity, a.vapourDensity});
}

const std::vector<std::string> saturationColumns{"t_c", "p_bar", "liquid_density_gcm3",
                                                 "vapour_density_gcm3"};
const std::vector<std::string> solubilityColumns{"salinity_wt", "p_bar"};
const std::vector<std::string> criticalColumns{"t_c", "p_bar", "salinity_wt", "density_gcm3"};

// The measurement's arrays in the order every call takes them: the temperatures and the
// salinity, then their standard deviations.
struct MeasurementArrays {
    Array th, tmIce, salinity, mode, tmHalite, tmHydrohalite, te;
    Array tmIceSd, tmHaliteSd, thSd, tmHydrohaliteSd;

    MeasurementInput input() const {
        return {th.data(),      tmIce.data(),         salinity.data(),   mode.data(),
                tmHalite.data(), tmHydrohalite.data(), te.data(),         tmIceSd.data(),
                tmHaliteSd.data(), thSd.data(),        tmHydrohaliteSd.data()};
    }
    std::size_t size() const {
        return length({th, tmIce, salinity, mode, tmHalite, tmHydrohalite, te, tmIceSd,
                       tmHaliteSd, thSd, tmHydrohaliteSd});
    }
};

// The trapping estimates of many inclusions, NaN where not given: a temperature (°C) and a
// pressure (in the call's unit), each with its standard deviation.
struct TrappingInput {
    const double* t;
    const double* tSd;
    const double* p;
    const double* pSd;

    // Row i's estimates into the measurement, or why they are none (`problem`).
    void into(Measurement& m, std::size_t i, PressureUnit unit, std::string& problem) const {
        const auto deviation = [&problem](double sd, const char* name) {
            if (std::isnan(sd)) return 0.0;
            if (!(sd >= 0.0) || std::isinf(sd)) {
                problem = std::string(name) + " is not a finite number of 0 or more";
            }
            return sd;
        };
        if (std::isinf(t[i]) || std::isinf(p[i])) {
            problem = std::string(std::isinf(t[i]) ? "trap_t" : "trap_p") + " is not finite";
            return;
        }
        m.trappingTemperature = t[i];
        m.trappingTemperatureSd = deviation(tSd[i], "trap_t_sd");
        m.trappingPressure = unit.toBar(p[i]);
        m.trappingPressureSd = unit.toBar(deviation(pSd[i], "trap_p_sd"));
    }
};

// The inclusion of row i computed on the workspace's models; null, with the reason in the
// row, when the row is no measurement.
const InclusionOutcome* computeInclusion(Inclusion& inclusion, const MeasurementInput& input,
                                         Columns& c, std::size_t i, Measurement& m) {
    std::string problem;
    m = input.at(i, problem);
    c.refusal(i) = problem;
    if (!problem.empty()) return nullptr;
    const InclusionOutcome& outcome = inclusion.compute(m);
    c.refusal(i) = outcome.refusal;
    return &outcome;
}

// The salts of the brine by name ("h2o-nacl" or "h2o-nacl-cacl2", any case), or ValueError.
Measurement::System systemNamed(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "h2o-nacl") return Measurement::System::h2oNaCl;
    if (name == "h2o-nacl-cacl2") return Measurement::System::h2oNaClCaCl2;
    throw py::value_error("system must be 'h2o-nacl' or 'h2o-nacl-cacl2', not '" + name + "'");
}

// The host mineral by name ("none" or "quartz"; "qz", "qtz", any case), or ValueError.
Measurement::Host hostNamed(const std::string& name) {
    const std::optional<Measurement::Host> host = InclusionReader::hostNamed(name);
    if (!host || name.empty()) {
        throw py::value_error("host must be 'none' or 'quartz', not '" + name + "'");
    }
    return *host;
}

// A pressure unit by its name, or ValueError.
PressureUnit unitNamed(const std::string& name) {
    const std::optional<PressureUnit> unit = PressureUnit::named(name);
    if (!unit) throw py::value_error("pressure unit must be bar, MPa or kbar: " + name);
    return *unit;
}

// One number of an inclusion's isochore per element: the pressure at a temperature or the
// temperature at a pressure.
// In a host, on the isochore corrected for it.
template <bool givenPressure, const char* column>
py::dict trapping(Array value, Array th, Array tmIce, Array salinity, Array mode, Array tmHalite,
                  Array tmHydrohalite, Array te, Array tmIceSd, Array tmHaliteSd, Array thSd,
                  Array tmHydrohaliteSd, const std::string& unitName, const std::string& hostName,
                  unsigned threads) {
    const PressureUnit unit = unitNamed(unitName);
    const Measurement::Host host = hostNamed(hostName);
    const MeasurementArrays arrays{th, tmIce,   salinity,   mode, tmHalite,       tmHydrohalite,
                                   te, tmIceSd, tmHaliteSd, thSd, tmHydrohaliteSd};
    const MeasurementInput input = arrays.input();
    const std::size_t n = arrays.size();
    length({value, th});  // the values too have the measurements' length
    const double* v = value.data();
    return elementwise<Inclusion>(
        n, threads, Columns(n, {column}),
        [&input, v, unit, host](Inclusion& inclusion, Columns& c, std::size_t i) {
            Measurement m;
            const InclusionOutcome* outcome = computeInclusion(inclusion, input, c, i, m);
            if (outcome == nullptr || !outcome->ok) return;
            // A pressure given or found is in the call's unit; the isochore's own are in bar.
            const Inclusion::Trapping answer =
                givenPressure ? inclusion.temperatureInHost(unit.toBar(v[i]), host, unit)
                              : inclusion.pressureInHost(v[i], host, unit);
            c.refusal(i) = answer.refusal;
            c.number(0, i) = givenPressure ? answer.value : unit.fromBar(answer.value);
        });
}

constexpr char pressureColumn[] = "p_bar";
constexpr char temperatureColumn[] = "t_c";

}  // namespace

PYBIND11_MODULE(_brinovex, m) {
    m.doc() = "brinovex's compiled layer; use the package brinovex.";

    m.def("brine", [](Array t, Array p, Array s, unsigned threads) {
        const std::size_t n = length({t, p, s});
        const double *tc = t.data(), *pb = p.data(), *wt = s.data();
        return elementwise<Brine>(
            n, threads,
            Columns(n,
                    {"density_gcm3", "molar_volume_cm3mol", "enthalpy_jkg", "heat_capacity_jkgk"},
                    {"phase", "fluid"}),
            // One brine per thread: its answers are those of fresh models, whatever it
            // computed before.
            [=](Brine& brine, Columns& c, std::size_t i) {
                const Brine::State s = brine.at(tc[i], pb[i], wt[i]);
                c.text(0, i) = s.phase;
                c.text(1, i) = s.fluid;
                put(c, i, s.refusal, {s.density, s.molarVolume, s.enthalpy, s.heatCapacity});
            });
    });

    // One state, for a call with numbers: the same answer as the element of an array call,
    // without the arrays around it, which cost a scalar call more than its computation.
    m.def("brine_one", [](double t, double p, double s) {
        thread_local Brine brine;
        Brine::State state;
        {
            py::gil_scoped_release release;
            state = brine.at(t, p, s);
        }
        const double nan = Brine::nan;
        const bool answered = state.refusal.empty();
        return py::make_tuple(answered ? state.density : nan, answered ? state.molarVolume : nan,
                              answered ? state.enthalpy : nan, answered ? state.heatCapacity : nan,
                              state.phase, state.fluid, state.refusal);
    });

    m.def("water", [](Array t, Array p, unsigned threads) {
        const std::size_t n = length({t, p});
        const double *tc = t.data(), *pb = p.data();
        return elementwise<NoWorkspace>(n, threads, Columns(n, {"density_gcm3"}, {"phase"}),
                                        [=](NoWorkspace&, Columns& c, std::size_t i) {
                                            const PureWater::Density d =
                                                PureWater::at(tc[i], pb[i]);
                                            c.text(0, i) = d.phase;
                                            put(c, i, d.refusal, {d.density});
                                        });
    });

    m.def("water_saturation_at_temperature", [](Array t, unsigned threads) {
        const std::size_t n = length({t});
        const double* tc = t.data();
        return elementwise<NoWorkspace>(n, threads, Columns(n, saturationColumns),
                                        [=](NoWorkspace&, Columns& c, std::size_t i) {
                                            put(c, i, PureWater::saturationAtTemperature(tc[i]));
                                        });
    });

    m.def("water_saturation_at_pressure", [](Array p, unsigned threads) {
        const std::size_t n = length({p});
        const double* pb = p.data();
        return elementwise<NoWorkspace>(n, threads, Columns(n, saturationColumns),
                                        [=](NoWorkspace&, Columns& c, std::size_t i) {
                                            put(c, i, PureWater::saturationAtPressure(pb[i]));
                                        });
    });

    m.def("vlh_pressure", [](Array t, unsigned threads) {
        const std::size_t n = length({t});
        const double* tc = t.data();
        return elementwise<PhaseCurves>(n, threads, Columns(n, {"p_bar"}),
                                        [=](PhaseCurves& curves, Columns& c, std::size_t i) {
                                            put(c, i, curves.threePhasePressure(tc[i]));
                                        });
    });

    m.def("halite_solubility", [](Array t, Array p, unsigned threads) {
        const std::size_t n = length({t, p});
        const double *tc = t.data(), *pb = p.data();
        return elementwise<PhaseCurves>(n, threads, Columns(n, solubilityColumns),
                                        [=](PhaseCurves& curves, Columns& c, std::size_t i) {
                                            put(c, i, curves.haliteSolubility(tc[i], pb[i]));
                                        });
    });

    m.def("halite_solubility_vlh", [](Array t, unsigned threads) {
        const std::size_t n = length({t});
        const double* tc = t.data();
        return elementwise<PhaseCurves>(n, threads, Columns(n, solubilityColumns),
                                        [=](PhaseCurves& curves, Columns& c, std::size_t i) {
                                            put(c, i,
                                                curves.haliteSolubilityOnThreePhaseCurve(tc[i]));
                                        });
    });

    // The orientation curves of the homogenization temperature-salinity diagram: (°C, wt.%)
    // pairs, every `step` °C.
    m.def("salinity_curves", [](double step) {
        // A step of 0 or a tiny one would fill the memory; brinovex.salinity_curves says why.
        if (!(step >= 0.1 && step <= 1000.0)) throw py::value_error("step must be 0.1 to 1000 C");
        const auto pairs = [](const std::vector<SalinityCurves::Point>& curve) {
            std::vector<std::pair<double, double>> out;
            for (const SalinityCurves::Point& p : curve)
                out.emplace_back(p.temperature, p.salinity);
            return out;
        };
        py::dict curves;
        curves["halite_saturation"] = pairs(SalinityCurves::haliteSaturation(step));
        curves["critical"] = pairs(SalinityCurves::critical(step));
        return curves;
    });

    m.def("critical_point_at", [](Array t, unsigned threads) {
        const std::size_t n = length({t});
        const double* tc = t.data();
        return elementwise<PhaseCurves>(n, threads, Columns(n, criticalColumns),
                                        [=](PhaseCurves& curves, Columns& c, std::size_t i) {
                                            put(c, i, curves.criticalPointAt(tc[i]));
                                        });
    });

    m.def("critical_point_of", [](Array s, unsigned threads) {
        const std::size_t n = length({s});
        const double* wt = s.data();
        return elementwise<PhaseCurves>(n, threads, Columns(n, criticalColumns),
                                        [=](PhaseCurves& curves, Columns& c, std::size_t i) {
                                            put(c, i, curves.criticalPointOf(wt[i]));
                                        });
    });

    m.def("vl_surface", [](Array t, Array p, unsigned threads) {
        const std::size_t n = length({t, p});
        const double *tc = t.data(), *pb = p.data();
        return elementwise<PhaseCurves>(
            n, threads, Columns(n, {"liquid_salinity_wt", "vapour_salinity_wt"}),
            [=](PhaseCurves& curves, Columns& c, std::size_t i) {
                const PhaseCurves::Surface a = curves.surfaceAt(tc[i], pb[i]);
                put(c, i, a.refusal, {a.liquidSalinity, a.vapourSalinity});
            });
    });

    m.def("bubble_pressure", [](Array t, Array s, unsigned threads) {
        const std::size_t n = length({t, s});
        const double *tc = t.data(), *wt = s.data();
        return elementwise<PhaseCurves>(n, threads, Columns(n, {"p_bar"}),
                                        [=](PhaseCurves& curves, Columns& c, std::size_t i) {
                                            put(c, i, curves.bubblePressure(tc[i], wt[i]));
                                        });
    });

    m.def("salinity_from_ice_melting", [](Array t, unsigned threads) {
        const std::size_t n = length({t});
        const double* tm = t.data();
        return elementwise<NoWorkspace>(
            n, threads, Columns(n, {"salinity_wt"}), [=](NoWorkspace&, Columns& c, std::size_t i) {
                c.number(0, i) = Inclusion::salinityFromIceMelting(tm[i]);
            });
    });

    m.def("salinity_from_hydrohalite_melting", [](Array t, unsigned threads) {
        const std::size_t n = length({t});
        const double* tm = t.data();
        return elementwise<NoWorkspace>(
            n, threads, Columns(n, {"salinity_wt"}), [=](NoWorkspace&, Columns& c, std::size_t i) {
                put(c, i, InclusionCalculation::hydrohaliteMeltingRefusal(tm[i]),
                    {InclusionCalculation::salinityFromHydrohaliteMelting(tm[i])});
            });
    });

    m.def("mole_fraction", [](Array s, unsigned threads) {
        const std::size_t n = length({s});
        const double* wt = s.data();
        return elementwise<NoWorkspace>(n, threads, Columns(n, {"x_nacl"}),
                                        [=](NoWorkspace&, Columns& c, std::size_t i) {
                                            c.number(0, i) = Composition::moleFraction(wt[i]);
                                        });
    });

    m.def("weight_percent", [](Array x, unsigned threads) {
        const std::size_t n = length({x});
        const double* xs = x.data();
        return elementwise<NoWorkspace>(n, threads, Columns(n, {"salinity_wt"}),
                                        [=](NoWorkspace&, Columns& c, std::size_t i) {
                                            c.number(0, i) = Composition::weightPercent(xs[i]);
                                        });
    });

    // The outputs of an inclusion in a run whose pressures are in `unit`, in the order of the
    // results table: (name, description, unit, kind) with kind "count" for a whole number,
    // "trapping" for the outputs of trapping estimates, "ternary" for those of H2O-NaCl-CaCl2,
    // "phase_volumes" for the volume fractions at room temperature, "number" otherwise.
    m.def("outputs", [](const std::string& unitName) {
        const PressureUnit unit = unitNamed(unitName);
        py::list list;
        for (const Outputs::Output& output : Outputs::all()) {
            const char* kind = output.form == Outputs::Form::count         ? "count"
                               : output.group == Outputs::Group::trapping ? "trapping"
                               : output.group == Outputs::Group::ternary  ? "ternary"
                               : output.group == Outputs::Group::phaseVolumes ? "phase_volumes"
                               : output.group == Outputs::Group::hostTrapping ? "host"
                                                                          : "number";
            list.append(py::make_tuple(Outputs::name(output, unit), output.description,
                                       Outputs::unitShown(output, unit), kind));
        }
        return list;
    });

    // Inclusions as rows of the batch tool's table (RowComputation): every output of the table
    // of outputs, in `unit`, and the row's warnings.
    m.def("inclusion", [](Array th, Array tmIce, Array salinity, Array mode, Array tmHalite,
                          Array tmHydrohalite, Array te, Array tmIceSd, Array tmHaliteSd,
                          Array thSd, Array tmHydrohaliteSd, Array trapT, Array trapTSd,
                          Array trapP, Array trapPSd, Array naCa, Array naCaSd,
                          Array vapourVolPct, Array vapourVolPctSd, Array roomTemperature,
                          Array salinitySd, Array uniform,
                          const std::string& systemName, const std::string& unitName,
                          int monteCarloDraws, std::uint64_t seed, const std::string& hostName,
                          unsigned threads) {
        const PressureUnit unit = unitNamed(unitName);
        const Measurement::System system = systemNamed(systemName);
        const Measurement::Host host = hostNamed(hostName);
        const MeasurementArrays arrays{th, tmIce,   salinity,   mode, tmHalite,       tmHydrohalite,
                                       te, tmIceSd, tmHaliteSd, thSd, tmHydrohaliteSd};
        const std::size_t n = arrays.size();
        length({th, trapT, trapTSd, trapP, trapPSd, naCa, naCaSd, vapourVolPct, vapourVolPctSd,
                roomTemperature, salinitySd, uniform});
        const double* ratio = naCa.data();
        const double* ratioSd = naCaSd.data();
        const double* enteredSd = salinitySd.data();
        const double* ranges = uniform.data();
        MeasurementInput input = arrays.input();
        input.vapourVolPct = vapourVolPct.data();
        input.vapourVolPctSd = vapourVolPctSd.data();
        input.roomTemperature = roomTemperature.data();
        const double* room = roomTemperature.data();
        const TrappingInput trapping{trapT.data(), trapTSd.data(), trapP.data(), trapPSd.data()};
        std::vector<std::string> names;
        for (const Outputs::Output& output : Outputs::all()) {
            names.push_back(Outputs::name(output, unit));
        }
        return elementwise<NoWorkspace>(
            n, threads, Columns(n, names, {Outputs::warnings}),
            [&input, &trapping, unit, system, ratio, ratioSd, enteredSd, ranges, monteCarloDraws,
             seed, room, host](NoWorkspace&, Columns& c, std::size_t i) {
                std::string problem;
                Measurement m = input.at(i, problem);
                if (problem.empty()) trapping.into(m, i, unit, problem);
                m.system = system;
                m.host = host;
                m.naCa = ratio[i];
                m.naCaSd = std::isnan(ratioSd[i]) ? 0.0 : ratioSd[i];
                if (problem.empty() && (std::isinf(ratio[i]) || m.naCaSd < 0.0 ||
                                        std::isinf(m.naCaSd))) {
                    problem = std::isinf(ratio[i]) ? "na_ca is not finite"
                                                   : "na_ca_sd is not a finite number of 0 or more";
                }
                // Inputs given as ranges (bits, see _functions._RANGED), whose middle and
                // deviation the arrays hold: uniform over the range.
                m.salinitySd = std::isnan(enteredSd[i]) ? 0.0 : enteredSd[i];
                const auto ranged = std::isnan(ranges[i]) ? 0u : static_cast<unsigned>(ranges[i]);
                using D = Measurement::Distribution;
                D* const distributions[] = {
                    &m.iceMeltingDistribution,    &m.hydrohaliteMeltingDistribution,
                    &m.salinityDistribution,      &m.homogenizationDistribution,
                    &m.haliteDissolutionDistribution, &m.trappingTemperatureDistribution,
                    &m.trappingPressureDistribution};
                for (unsigned bit = 0; bit < std::size(distributions); ++bit) {
                    if (ranged & (1u << bit)) *distributions[bit] = D::uniform;
                }
                c.refusal(i) = problem;
                if (!problem.empty()) return;
                const RowResult row = RowComputation::compute(m, unit, false, monteCarloDraws,
                                                              seed, !std::isnan(room[i]));
                c.refusal(i) = row.outcome.refusal;
                c.text(0, i) = row.warnings;
                std::size_t column = 0;
                for (const Outputs::Output& output : Outputs::all()) {
                    c.number(column++, i) = Outputs::number(output, row, unit);
                }
            });
    });

    // A measurement written as a range "LOW..HIGH", read as a table's cell is: (low, high), or
    // ValueError saying why it is none.
    m.def("range_of", [](const std::string& text) {
        const auto ends = CellRange::split(text);
        const auto low = ends ? NumberText::parse(ends->low) : std::nullopt;
        const auto high = ends ? NumberText::parse(ends->high) : std::nullopt;
        if (!low || !high) {
            throw py::value_error("\"" + NumberText::quoted(text) +
                                  "\" is not a range of two numbers, low..high");
        }
        return py::make_tuple(*low, *high);
    });

    m.def("trapping_pressure", &trapping<false, pressureColumn>);
    m.def("trapping_temperature", &trapping<true, temperatureColumn>);

    // One inclusion's isochore: rows 1 °C apart, or at the given temperatures.
    m.def("isochore", [](Array th, Array tmIce, Array salinity, Array mode, Array tmHalite,
                         Array tmHydrohalite, Array te,
                         std::optional<std::vector<double>> temperatures,
                         const std::string& unitName, const std::string& hostName) {
        const PressureUnit unit = unitNamed(unitName);
        const Measurement::Host host = hostNamed(hostName);
        if (length({th, tmIce, salinity, mode, tmHalite, tmHydrohalite, te}) != 1) {
            throw py::value_error("an isochore is that of one inclusion");
        }
        // The isochore does not depend on the standard deviations.
        const double none = Inclusion::nan;
        const MeasurementInput input{th.data(),       tmIce.data(),         salinity.data(),
                                     mode.data(),     tmHalite.data(),      tmHydrohalite.data(),
                                     te.data(),       &none,                &none,
                                     &none,           &none};
        Inclusion::HostIsochore table;
        {
            py::gil_scoped_release release;
            std::string problem;
            const Measurement measurement = input.at(0, problem);
            const auto inclusion = std::make_unique<Inclusion>();
            if (problem.empty()) {
                inclusion->compute(measurement);
                table = temperatures ? inclusion->isochoreIn(host, *temperatures)
                                     : inclusion->isochoreIn(host);
            } else {
                table.refusal = problem;
            }
        }
        std::vector<double> t, p, correction;
        for (const Inclusion::HostRow& row : table.rows) {
            t.push_back(row.t);
            p.push_back(unit.fromBar(row.p));
            correction.push_back(unit.fromBar(row.correction));
        }
        return py::make_tuple(py::array_t<double>(t.size(), t.data()),
                              py::array_t<double>(p.size(), p.data()), table.ending, table.refusal,
                              py::array_t<double>(correction.size(), correction.data()));
    });

    m.def("most_threads", &ParallelLoop::mostThreads);

    // The texts of a table as Python strings; a byte sequence that is no UTF-8 (a Latin-1
    // cell carried along or repeated) becomes the replacement character.
    const auto strings = [](const std::vector<std::string>& texts) {
        py::list list(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            PyObject* text = PyUnicode_DecodeUTF8(
                texts[i].data(), static_cast<py::ssize_t>(texts[i].size()), "replace");
            if (text == nullptr) throw py::error_already_set();
            list[i] = py::reinterpret_steal<py::str>(text);
        }
        return list;
    };

    // A frame's header and cells through the batch tool's reading, computing and writing:
    // the results table by columns, each with one field per given row, in order, and the
    // isochore table by columns.
    m.def("batch_cells", [strings](const std::vector<std::string>& names,
                                   const std::vector<std::vector<std::string>>& rows,
                                   unsigned threads, bool withIsochores,
                                   const std::string& pressureUnit, const std::string& system,
                                   int monteCarloDraws, std::uint64_t seed,
                                   double roomTemperature, const std::string& hostName) {
        const Measurement::System salts = systemNamed(system);
        const Measurement::Host host = hostNamed(hostName);
        const std::optional<PressureUnit> unit = PressureUnit::named(pressureUnit);
        if (!unit) throw py::value_error("pressure unit must be bar, MPa or kbar: " + pressureUnit);
        CellTable::Tables tables;
        {
            py::gil_scoped_release release;
            if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
            // A room temperature of NaN asks for no volume fractions; vapour_vol_pct is then
            // read at 20 °C.
            const bool fractions = !std::isnan(roomTemperature);
            tables = CellTable::run(names, rows, threads, withIsochores, *unit, salts,
                                    monteCarloDraws, seed, fractions ? roomTemperature : 20.0,
                                    fractions, host);
        }
        const auto byColumns = [&strings](const std::vector<std::vector<std::string>>& records,
                                          std::size_t width) {
            py::list columns(width);
            std::vector<std::string> column(records.size());
            for (std::size_t c = 0; c < width; ++c) {
                for (std::size_t r = 0; r < records.size(); ++r) {
                    column[r] = c < records[r].size() ? records[r][c] : std::string();
                }
                columns[c] = strings(column);
            }
            return columns;
        };
        // id, T_C, P, and with trapping estimates the point each row is (homogenization,
        // trapping at trap_t, ...), as the batch tool writes them.
        const bool trapping =
            std::find(tables.header.begin(), tables.header.end(), "trap_t") != tables.header.end();
        const std::size_t isochoreWidth = (trapping ? 4 : 3) + (tables.withHost ? 2 : 0);
        return py::make_tuple(tables.problem, strings(tables.header), tables.carried,
                              tables.idColumn, byColumns(tables.results, tables.header.size()),
                              byColumns(tables.isochores, isochoreWidth), tables.idNote);
    }, py::arg("names"), py::arg("rows"), py::arg("threads"), py::arg("with_isochores"),
          py::arg("pressure_unit"), py::arg("system"), py::arg("monte_carlo") = 0,
          py::arg("seed") = MonteCarlo::defaultSeed,
          py::arg("room_temperature") = std::numeric_limits<double>::quiet_NaN(),
          py::arg("host") = "none");
}
