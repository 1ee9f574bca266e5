#include "water/DerivativeSteps.h"

namespace brinovex {

namespace {

// What the first-order step needs of a state, in one consistent set of units.
struct StepInputs {
    double T, rho, p;
    double pT, pD;  // dp/dT at constant density, dp/drho at constant temperature
    double cv;
};

// Unit factors from the inputs' units to SI: energies (and density) and pressure.
struct StepUnits {
    double energy;    // J/g to J/kg, also g/cm3 to kg/m3 and J/(g K) to J/(kg K)
    double pressure;  // MPa to Pa
};

// The derivatives of T, d, s, u and h at constant pressure and enthalpy, or at constant
// pressure and entropy, from the Jacobian of (p, h) or (p, s) with respect to (T, rho):
// dT/dp|h = h_rho / J, drho/dh|p = p_T / J and so on, J its determinant.
void firstOrderStep(const StepInputs& in, const StepUnits& units, Prop* prop) {
    const double rho2 = in.rho * in.rho;
    const double perPressure = 1.0 / units.pressure;                 // T per p
    const double energyPerPressure = units.energy / units.pressure;  // d, s, u, h per p
    const double perEnergy = 1.0 / units.energy;                     // T per h or s
    if (prop->indep2 == 'h') {
        const double hT = in.cv + in.pT / in.rho;
        const double hD = (in.pD - in.T * in.pT / in.rho) / in.rho;
        const double J = in.pT * hD - in.pD * hT;
        const double dDdP = -hT / J, dDdH = in.pT / J;
        prop->dT->byPh = hD / J * perPressure;
        prop->dT->byH = -in.pD / J * perEnergy;
        prop->dd->byPh = dDdP * energyPerPressure;
        prop->dd->byH = dDdH;
        // T ds = dh - dp / rho
        prop->ds->byPh = -1.0 / (in.rho * in.T) * energyPerPressure;
        prop->ds->byH = 1.0 / in.T;
        // u = h - p / rho
        prop->du->byPh = ((in.p / rho2) * dDdP - 1.0 / in.rho) * energyPerPressure;
        prop->du->byH = 1.0 + (in.p / rho2) * dDdH;
    } else if (prop->indep2 == 's') {
        const double sT = in.cv / in.T;
        const double sD = -in.pT / rho2;
        const double E = in.pD * sT - in.pT * sD;
        const double dDdP = sT / E, dDdS = -in.pT / E;
        prop->dT->byPs = -sD / E * perPressure;
        prop->dT->byS = in.pD / E * perEnergy;
        prop->dd->byPs = dDdP * energyPerPressure;
        prop->dd->byS = dDdS;
        // dh = T ds + dp / rho
        prop->dh->byPs = 1.0 / in.rho * energyPerPressure;
        prop->dh->byS = in.T;
        prop->du->byPs = (in.p / rho2) * dDdP * energyPerPressure;
        prop->du->byS = in.T + (in.p / rho2) * dDdS;
    }
}

// Second-order form of a field along two coordinate directions a and b given as
// (dT, drho) vectors.
double contract(const StateField& f, double aT, double aD, double bT, double bD) {
    return f.byTT * aT * bT + f.byTD * (aT * bD + aD * bT) + f.byDD * aD * bD;
}

// T and rho as functions of (p, y), y = h or s: first derivatives by inverting the
// Jacobian of (p, y), second by differentiating the inverse once more,
// d2v/da db = -J^-1 (D2F(dv/da, dv/db)).
struct InverseMap {
    double Tp, Ty, Dp, Dy;
    double Tpp, Tpy, Tyy, Dpp, Dpy, Dyy;
};

InverseMap inverseMap(const StateField& p, const StateField& y) {
    InverseMap m;
    const double J = p.byT * y.byD - p.byD * y.byT;
    m.Tp = y.byD / J;
    m.Ty = -p.byD / J;
    m.Dp = -y.byT / J;
    m.Dy = p.byT / J;
    auto second = [&](double aT, double aD, double bT, double bD, double& T, double& D) {
        const double rP = contract(p, aT, aD, bT, bD);
        const double rY = contract(y, aT, aD, bT, bD);
        T = -(m.Tp * rP + m.Ty * rY);
        D = -(m.Dp * rP + m.Dy * rY);
    };
    second(m.Tp, m.Dp, m.Tp, m.Dp, m.Tpp, m.Dpp);
    second(m.Tp, m.Dp, m.Ty, m.Dy, m.Tpy, m.Dpy);
    second(m.Ty, m.Dy, m.Ty, m.Dy, m.Tyy, m.Dyy);
    return m;
}

struct Derivatives {
    double p, y;        // first, along p at constant y and along y at constant p
    double pp, py, yy;  // second
};

Derivatives inCoordinates(const StateField& q, const InverseMap& m) {
    Derivatives d;
    d.p = q.byT * m.Tp + q.byD * m.Dp;
    d.y = q.byT * m.Ty + q.byD * m.Dy;
    d.pp = contract(q, m.Tp, m.Dp, m.Tp, m.Dp) + q.byT * m.Tpp + q.byD * m.Dpp;
    d.py = contract(q, m.Tp, m.Dp, m.Ty, m.Dy) + q.byT * m.Tpy + q.byD * m.Dpy;
    d.yy = contract(q, m.Ty, m.Dy, m.Ty, m.Dy) + q.byT * m.Tyy + q.byD * m.Dyy;
    return d;
}

constexpr double kPressureUnit = 1e6;  // MPa to Pa
constexpr double kEnergyUnit = 1e3;    // J/g to J/kg; also entropy, density

// Second derivatives of q at constant h into the records behind dByPh and dByH; unit is
// the factor of q to SI.
void storeSecondPh(const StateField& q, double unit, const InverseMap& m, Deriv* deriv) {
    const Derivatives d = inCoordinates(q, m);
    const double pp = unit / (kPressureUnit * kPressureUnit);
    const double ph = unit / (kPressureUnit * kEnergyUnit);
    const double hh = unit / (kEnergyUnit * kEnergyUnit);
    deriv->dByPh->byPh = d.pp * pp;
    deriv->dByPh->byH = d.py * ph;
    deriv->dByH->byPh = d.py * ph;
    deriv->dByH->byH = d.yy * hh;
}

}  // namespace

void singlePhaseDerivativeStep(double T, double rho, const HelmholtzState& state, Prop* prop) {
    firstOrderStep({T, rho, state.p, state.pT, state.pD, state.cv}, {kEnergyUnit, kPressureUnit},
                   prop);
}

void twoPhaseDerivativeStep(Prop* prop) {
    firstOrderStep({prop->T, prop->d, prop->p, prop->dp->byT, 0.0, prop->cv}, {1.0, 1.0}, prop);
    // The vapour fraction through T and d.
    if (prop->indep2 == 'h') {
        prop->dx->byPh = prop->dx->byD * prop->dd->byPh + prop->dx->byT * prop->dT->byPh;
        prop->dx->byH = prop->dx->byD * prop->dd->byH + prop->dx->byT * prop->dT->byH;
    } else if (prop->indep2 == 's') {
        prop->dx->byPs = prop->dx->byD * prop->dd->byPs + prop->dx->byT * prop->dT->byPs;
        prop->dx->byS = prop->dx->byD * prop->dd->byS + prop->dx->byT * prop->dT->byS;
    }
}

void secondOrderDerivativeStep(const StateFields& f, Prop* prop) {
    if (prop->indep2 == 'h') {
        const InverseMap m = inverseMap(f.p, f.h);
        storeSecondPh(f.T, 1.0, m, prop->dT);
        storeSecondPh(f.d, kEnergyUnit, m, prop->dd);
        storeSecondPh(f.s, kEnergyUnit, m, prop->ds);
        storeSecondPh(f.u, kEnergyUnit, m, prop->du);
        if (f.twoPhase) storeSecondPh(f.x, 1.0, m, prop->dx);
        const Derivatives cv = inCoordinates(f.cv, m), cp = inCoordinates(f.cp, m);
        prop->dcv->byPh = cv.p * kEnergyUnit / kPressureUnit;
        prop->dcv->byH = cv.y;
        prop->dcp->byPh = cp.p * kEnergyUnit / kPressureUnit;
        prop->dcp->byH = cp.y;
    } else if (prop->indep2 == 's') {
        const InverseMap m = inverseMap(f.p, f.s);
        const Derivatives cv = inCoordinates(f.cv, m), cp = inCoordinates(f.cp, m);
        prop->dcv->byPs = cv.p * kEnergyUnit / kPressureUnit;
        prop->dcv->byS = cv.y;
        prop->dcp->byPs = cp.p * kEnergyUnit / kPressureUnit;
        prop->dcp->byS = cp.y;
    }
}

StateFields singlePhaseFields(double T, double rho, const HelmholtzState& s) {
    const double rho2 = rho * rho, rho3 = rho2 * rho;
    const double cvD = -T * s.pTT / rho2;  // dcv/drho = -T d2p/dT2 / rho^2
    StateFields f;
    f.T = {T, 1.0, 0.0, 0.0, 0.0, 0.0};
    f.d = {rho, 0.0, 1.0, 0.0, 0.0, 0.0};
    f.p = {s.p, s.pT, s.pD, s.pTT, s.pDT, s.pDD};
    f.s = {s.s,          s.cv / T,
           -s.pT / rho2, s.cvT / T - s.cv / (T * T),
           cvD / T,      -s.pDT / rho2 + 2.0 * s.pT / rho3};
    const double uD = (s.p - T * s.pT) / rho2;
    f.u = {s.u, s.cv, uD, s.cvT, cvD, (s.pD - T * s.pDT) / rho2 - 2.0 * uD / rho};
    const double hD = (s.pD - T * s.pT / rho) / rho;
    f.h = {s.h,
           s.cv + s.pT / rho,
           hD,
           s.cvT + s.pTT / rho,
           cvD + s.pDT / rho - s.pT / rho2,
           (s.pDD - T * s.pDT / rho + T * s.pT / rho2) / rho - hD / rho};
    f.cv = {s.cv, s.cvT, cvD, 0.0, 0.0, 0.0};
    // cp = cv + T pT^2 / (rho^2 pD)
    const double w = s.pT * s.pT / (rho2 * s.pD);
    const double wT = 2.0 * s.pT * s.pTT / (rho2 * s.pD) - w * s.pDT / s.pD;
    const double wD = 2.0 * s.pT * s.pDT / (rho2 * s.pD) - 2.0 * w / rho - w * s.pDD / s.pD;
    f.cp = {s.cp, s.cvT + w + T * wT, cvD + T * wD, 0.0, 0.0, 0.0};
    return f;
}

}  // namespace brinovex
