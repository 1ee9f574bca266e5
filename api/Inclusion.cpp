#include "api/Inclusion.h"

#include <cmath>
#include <new>

#include "api/InclusionCalculation.h"
#include "api/Refusal.h"
#include "calculator/Composition.h"
#include "calculator/HostIsochore.h"
#include "calculator/Isochore.h"
#include "calculator/PhaseFractions.h"
#include "properties/NaClTriplePoint.h"
#include "properties/Quartz.h"
#include "water/Water.h"

namespace brinovex {

double Inclusion::salinityFromIceMelting(double tmIce) {
    return Composition::salinityFromIceMelting(tmIce);
}

const InclusionOutcome& Inclusion::compute(const Measurement& m) {
    if (m.fromVapour) return computeSeen(m);
    measurement_ = m;
    reused_ = modelsUsed_;
    modelsUsed_ = true;
    const unsigned long before = Water::earlierStateReads();
    outcome_ = InclusionCalculation::compute(models_, m);
    if (dependsOnEarlier(before)) renew();
    return outcome_;
}

bool Inclusion::dependsOnEarlier(unsigned long before) const {
    return reused_ && Water::earlierStateReads() != before;
}

void Inclusion::renew() {
    models_.~InclusionModels();
    new (&models_) InclusionModels();
    reused_ = false;
    outcome_ = InclusionCalculation::compute(models_, measurement_);
}

std::string Inclusion::notComputed() const {
    if (outcome_.ok) return "";
    return outcome_.refusal.empty() ? "no inclusion has been computed" : outcome_.refusal;
}

template <class Compute>
auto Inclusion::asOnFreshModels(Compute compute) {
    const unsigned long before = Water::earlierStateReads();
    auto answer = compute();
    if (dependsOnEarlier(before)) {
        renew();
        answer = compute();
    }
    return answer;
}

Inclusion::Isochore Inclusion::isochore() {
    return asOnFreshModels([this] { return traced(); });
}

Inclusion::Isochore Inclusion::traced() {
    Isochore table;
    table.refusal = notComputed();
    if (!table.refusal.empty()) return table;
    const brinovex::Isochore::Ending ending =
        brinovex::Isochore::trace(models_, outcome_.inclusion, [&table](double t, double p) {
            table.rows.push_back({t, p});
            return true;
        });
    table.ending = brinovex::Isochore::describe(ending);
    return table;
}

Inclusion::Isochore Inclusion::isochoreAt(const std::vector<double>& temperatures) {
    Isochore table;
    table.refusal = notComputed();
    if (!table.refusal.empty()) return table;
    for (const double t : temperatures) {
        const Trapping p = pressureAt(t);
        if (!p.refusal.empty()) {
            table.ending = p.refusal;
            break;
        }
        table.rows.push_back({t, p.value});
    }
    return table;
}

namespace {

// A pressure in bar as a refusal quotes it to a user of `unit`: "500 MPa".
std::string pressureText(double bar, PressureUnit unit) {
    return Refusal::number(unit.fromBar(bar)) + " " + unit.symbol();
}

}  // namespace

Inclusion::Trapping Inclusion::pressureAt(double tC, PressureUnit unit) {
    return asOnFreshModels([this, tC, unit] { return pressureOn(tC, unit); });
}

Inclusion::Trapping Inclusion::pressureOn(double tC, PressureUnit unit, Host host) {
    Trapping answer;
    answer.refusal = notComputed();
    if (answer.refusal.empty()) answer.refusal = Refusal::temperature(tC);
    if (!answer.refusal.empty()) return answer;
    const InclusionResult& h = outcome_.inclusion;
    if (tC < h.t) {
        answer.refusal = Refusal::number(tC) + " C lies below the homogenization temperature (" +
                         Refusal::number(h.t) + " C): not a trapping temperature of this inclusion";
        return answer;
    }
    if (tC > brinovex::Isochore::lastTemperature) {
        answer.refusal = Refusal::number(tC) + " C lies beyond the isochore's range (900 C)";
        return answer;
    }
    const ConstantVolumePressure::Result p =
        host == Host::none ? brinovex::Isochore::pressureAt(models_, h, tC)
                           : brinovex::HostIsochore::pressureAt(models_, h, tC);
    const std::string in = host == Host::none ? "" : " in quartz";
    switch (p.status) {
        case ConstantVolumePressure::Status::found:
            answer.value = p.p;
            break;
        case ConstantVolumePressure::Status::aboveRange:
            answer.refusal = "the isochore" + in + " passes " + pressureText(5000.0, unit) +
                             ", the end of its range, below " + Refusal::number(tC) + " C";
            break;
        case ConstantVolumePressure::Status::belowRange:
            answer.refusal = "no pressure at " + Refusal::number(tC) +
                             " C holds the inclusion's density" + in +
                             ": at the homogenization pressure (" + pressureText(h.p, unit) +
                             ") the fluid there is already " +
                             Refusal::number(100.0 * p.densityExcess) + " % denser";
            break;
        case ConstantVolumePressure::Status::notConverged:
            answer.refusal =
                "no pressure at " + Refusal::number(tC) + " C holds the inclusion's density" + in +
                ": " +
                (std::isnan(p.densityExcess)
                     ? "the models give no density of the fluid there"
                     : "the models' density of the fluid jumps across it between " +
                           pressureText(p.below, unit) + " and " + pressureText(p.above, unit));
            break;
    }
    return answer;
}

Inclusion::Trapping Inclusion::temperatureAt(double pBar, PressureUnit unit) {
    return asOnFreshModels([this, pBar, unit] { return temperatureOn(pBar, unit); });
}

Inclusion::Trapping Inclusion::temperatureOn(double pBar, PressureUnit unit, Host host) {
    Trapping answer;
    answer.refusal = notComputed();
    if (answer.refusal.empty()) answer.refusal = Refusal::pressure(pBar, "pressure", unit);
    if (!answer.refusal.empty()) return answer;
    const InclusionResult& h = outcome_.inclusion;
    if (pBar < h.p) {
        answer.refusal = pressureText(pBar, unit) + " lies below the homogenization pressure (" +
                         pressureText(h.p, unit) + "): not a trapping pressure of this inclusion";
        return answer;
    }
    const double t = host == Host::none ? brinovex::Isochore::temperatureAt(models_, h, pBar)
                                        : brinovex::HostIsochore::temperatureAt(models_, h, pBar);
    const std::string in = host == Host::none ? "" : " in quartz";
    if (std::isinf(t)) {
        answer.refusal = pressureText(pBar, unit) + " lies beyond the isochore's range" + in +
                         " (900 C, " + pressureText(5000.0, unit) + ")";
    } else if (std::isnan(t)) {
        answer.refusal = "the isochore" + in + " holds no sound pressure on the way to " +
                         pressureText(pBar, unit);
    } else {
        answer.value = t;
    }
    return answer;
}

Inclusion::HostIsochore Inclusion::isochoreIn(Host host) {
    return asOnFreshModels([this, host] { return tracedIn(host); });
}

Inclusion::HostIsochore Inclusion::tracedIn(Host host) {
    HostIsochore table;
    const Isochore plain = traced();
    table.refusal = plain.refusal;
    if (!table.refusal.empty()) return table;
    if (host == Host::none) {
        for (const Row& row : plain.rows) table.rows.push_back({row.t, row.p, 0.0, 1.0});
        table.ending = plain.ending;
        return table;
    }
    const InclusionResult& h = outcome_.inclusion;
    std::vector<HostRow>& rows = table.rows;
    const brinovex::Isochore::Ending ending =
        brinovex::HostIsochore::trace(models_, h, [&rows](double t, double p) {
            rows.push_back({t, p});
            return true;
        });
    table.ending = brinovex::Isochore::describe(ending);
    // Both tables step from Th by the same 1 °C additions, so their rows at one index share
    // one temperature to the bit.
    for (std::size_t i = 0; i < rows.size() && i < plain.rows.size(); ++i) {
        if (plain.rows[i].t == rows[i].t) rows[i].correction = rows[i].p - plain.rows[i].p;
    }
    double qt = h.t;
    double qp = h.p;
    Quartz quartz(&qt, &qp);
    quartz.Update();
    const double atStart = quartz.v;
    for (HostRow& row : rows) {
        qt = row.t;
        qp = row.p;
        quartz.Update();
        row.hostRatio = quartz.v / atStart;
    }
    return table;
}

Inclusion::Trapping Inclusion::pressureInHost(double tC, Host host, PressureUnit unit) {
    return asOnFreshModels([this, tC, unit, host] { return pressureOn(tC, unit, host); });
}

Inclusion::Trapping Inclusion::temperatureInHost(double pBar, Host host, PressureUnit unit) {
    return asOnFreshModels([this, pBar, unit, host] { return temperatureOn(pBar, unit, host); });
}

Inclusion::PhaseVolumes Inclusion::phaseVolumes(double roomTemperature) {
    PhaseVolumes answer;
    answer.t = roomTemperature;
    answer.refusal = notComputed();
    if (answer.refusal.empty())
        answer.refusal = Refusal::temperature(roomTemperature, "room temperature");
    if (!answer.refusal.empty()) return answer;
    const InclusionResult& h = outcome_.inclusion;
    InclusionModels models;
    const PhaseFractions::Result r =
        PhaseFractions::fractions(models, h.wt, h.rho, roomTemperature);
    switch (r.status) {
        case PhaseFractions::Status::found:
            answer.vapour = 100.0 * r.vapour;
            answer.liquid = 100.0 * r.liquid;
            answer.halite = 100.0 * r.halite;
            answer.degreeOfFill = r.liquid;
            answer.liquidSalinity = r.liquidWt;
            answer.pressure = r.p;
            break;
        case PhaseFractions::Status::homogeneous:
            answer.refusal = "the inclusion is one liquid at " + Refusal::number(roomTemperature) +
                             " C: its density (" + Refusal::number(h.rho / 1000.0) +
                             " g/cm3) exceeds the liquid's there (" +
                             Refusal::number(r.liquidRho / 1000.0) + " g/cm3)";
            break;
        case PhaseFractions::Status::tooLight:
            answer.refusal = "the inclusion holds no liquid at " +
                             Refusal::number(roomTemperature) + " C: its density (" +
                             Refusal::number(h.rho / 1000.0) +
                             " g/cm3) lies below the vapour's there";
            break;
        case PhaseFractions::Status::saltier:
            answer.refusal = "the inclusion's NaCl does not fit its liquid and halite at " +
                             Refusal::number(roomTemperature) + " C at its density";
            break;
        case PhaseFractions::Status::outsideFraction:
        case PhaseFractions::Status::noLiquid:
            answer.refusal = "the models give no liquid of " + Refusal::number(h.wt) +
                             " wt.% NaCl on the vapour-liquid surface at " +
                             Refusal::number(roomTemperature) + " C";
            break;
    }
    return answer;
}

namespace {

// The density, Th and Ph of an inclusion of salinity wt whose vapour takes `vapour` (0-1) of
// its volume at tRoom, on fresh models; the refusal says why there are none.
struct Reverse {
    std::string refusal;
    PhaseFractions::Result balance;
    PhaseFractions::Homogenization th;
};

Reverse reverse(double wt, double vapour, double tRoom) {
    Reverse r;
    InclusionModels models;
    r.balance = PhaseFractions::density(models, wt, vapour, tRoom);
    switch (r.balance.status) {
        case PhaseFractions::Status::found:
            break;
        case PhaseFractions::Status::saltier:
            r.refusal = "a vapour of " + Refusal::number(100.0 * vapour) +
                        " vol.% leaves no room for the liquid and halite that hold " +
                        Refusal::number(wt) + " wt.% NaCl at " + Refusal::number(tRoom) + " C";
            return r;
        default:
            r.refusal = "the models give no liquid of " + Refusal::number(wt) +
                        " wt.% NaCl on the vapour-liquid surface at " + Refusal::number(tRoom) +
                        " C";
            return r;
    }
    r.th = PhaseFractions::homogenization(models, wt, r.balance.rho, tRoom);
    switch (r.th.status) {
        case PhaseFractions::Homogenizes::found:
            break;
        case PhaseFractions::Homogenizes::belowStart:
            r.refusal = "at " + Refusal::number(r.balance.rho / 1000.0) +
                        " g/cm3 the inclusion would homogenize below " + Refusal::number(tRoom) +
                        " C";
            break;
        case PhaseFractions::Homogenizes::haliteLast:
            r.refusal = "at " + Refusal::number(r.balance.rho / 1000.0) +
                        " g/cm3 the bubble would vanish before the halite dissolves (at " +
                        Refusal::number(r.th.start) +
                        " C): halite dissolving last is not found from a vapour fraction";
            break;
        case PhaseFractions::Homogenizes::notInRange:
            r.refusal = "no homogenization of " + Refusal::number(wt) + " wt.% NaCl at " +
                        Refusal::number(r.balance.rho / 1000.0) +
                        " g/cm3 lies within the models' range (vapours below 373.976 C are not "
                        "answered)";
            break;
    }
    return r;
}

}  // namespace

Inclusion::FromVapour Inclusion::computeFromVapour(double salinity, double vapourPercent,
                                                   double vapourPercentSd, double roomTemperature) {
    FromVapour answer;
    outcome_ = InclusionOutcome{};
    answer.refusal = Refusal::salinity(salinity);
    if (answer.refusal.empty()) {
        answer.refusal = Refusal::temperature(roomTemperature, "room temperature");
    }
    if (answer.refusal.empty() && !(vapourPercent >= 0.0 && vapourPercent < 100.0)) {
        answer.refusal = "a vapour of " + Refusal::number(vapourPercent) +
                         " vol.% is no two-phase inclusion: it lies outside 0 to 100 vol.% "
                         "(100: no liquid)";
    }
    if (answer.refusal.empty() && !(vapourPercentSd >= 0.0 && std::isfinite(vapourPercentSd))) {
        answer.refusal = "the vapour's standard deviation is not a finite number of 0 or more";
    }
    if (!answer.refusal.empty()) {
        outcome_.refusal = answer.refusal;
        return answer;
    }
    const Reverse r = reverse(salinity, vapourPercent / 100.0, roomTemperature);
    if (!r.refusal.empty()) {
        answer.refusal = r.refusal;
        outcome_.refusal = answer.refusal;
        return answer;
    }
    Measurement m;
    m.type = Measurement::Type::twoPhase;
    m.salinity = salinity;
    m.toVapour = !r.th.liquid;
    m.homogenization = r.th.t;
    compute(m);
    if (!outcome_.ok) {
        answer.refusal = outcome_.refusal;
        return answer;
    }
    answer.density = outcome_.inclusion.rho / 1000.0;
    answer.homogenization = outcome_.inclusion.t;
    answer.pressure = outcome_.inclusion.p;
    answer.toVapour = m.toVapour;
    answer.liquid = 100.0 * r.balance.liquid;
    answer.halite = 100.0 * r.balance.halite;
    if (vapourPercentSd > 0.0) {
        // The two neighbours, each on models of its own; a neighbour outside 0-100 vol.% or
        // without a homogenization leaves the spread unstated.
        const double low = (vapourPercent - vapourPercentSd) / 100.0;
        const double high = (vapourPercent + vapourPercentSd) / 100.0;
        const Reverse down = reverse(salinity, low, roomTemperature);
        const Reverse up = reverse(salinity, high, roomTemperature);
        if (low >= 0.0 && high < 1.0 && down.refusal.empty() && up.refusal.empty()) {
            answer.densitySd = std::fabs(up.balance.rho - down.balance.rho) / 2000.0;
            answer.homogenizationSd = std::fabs(up.th.t - down.th.t) / 2.0;
            Inclusion neighbour;
            Measurement n = m;
            n.toVapour = !down.th.liquid;
            n.homogenization = down.th.t;
            const double pDown = neighbour.compute(n).inclusion.p;
            const bool downOk = neighbour.outcome().ok;
            n.toVapour = !up.th.liquid;
            n.homogenization = up.th.t;
            const double pUp = neighbour.compute(n).inclusion.p;
            if (downOk && neighbour.outcome().ok) answer.pressureSd = std::fabs(pUp - pDown) / 2.0;
        }
    }
    return answer;
}

// The salinity as the meltings give it, checked as compute() checks them; of an LVH
// inclusion without Th, the halite-saturated liquid's where the halite dissolves, on the
// vapour + liquid + halite curve: without a Th the halite can only have dissolved first.
const InclusionOutcome& Inclusion::computeSeen(const Measurement& m) {
    outcome_ = InclusionOutcome{};
    using Reason = InclusionOutcome::Reason;
    double salinity = nan;
    if (m.type == Measurement::Type::threePhase) {
        if (m.haliteDissolution > NaClTriplePoint::tTripleNaCl) {
            outcome_.reason = Reason::aboveHaliteMelting;
            outcome_.refusal = InclusionCalculation::haliteMeltedReason(m.haliteDissolution);
            return outcome_;
        }
        InclusionModels models;
        salinity = PhaseFractions::saturation(models, m.haliteDissolution);
    } else {
        if (m.fromIceMelting) {
            outcome_.reason = Reason::iceBelowEutectic;
            outcome_.refusal = InclusionCalculation::iceMeltingRefusal(m.iceMelting);
        }
        if (outcome_.refusal.empty() && m.hydrohaliteMeltsLast()) {
            outcome_.reason = Reason::hydrohaliteOutsideLiquidus;
            outcome_.refusal =
                InclusionCalculation::hydrohaliteMeltingRefusal(m.hydrohaliteMelting);
        }
        if (!outcome_.refusal.empty()) return outcome_;
        outcome_.reason = Reason::none;
        salinity = InclusionCalculation::twoPhaseSalinity(m);
    }
    const FromVapour answer = computeFromVapour(salinity, m.vapourPercent, 0.0, m.roomTemperature);
    if (!answer.refusal.empty() && outcome_.reason == Reason::none) {
        outcome_.reason = Reason::noStateOfVapourFraction;
    }
    return outcome_;
}

}  // namespace brinovex
