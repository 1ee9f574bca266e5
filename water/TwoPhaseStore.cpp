#include "water/DerivativeSteps.h"
#include "water/Helmholtz.h"
#include "water/StateFromTd.h"

namespace brinovex {

namespace {

// A saturated phase followed along the saturation curve: its density as a function of
// temperature, from p(T, rho(T)) = p_s(T).
struct SaturatedPhase {
    const StateFields& fields;
    double rho1, rho2;  // d rho / dT and d2 rho / dT2 along the curve
    double v1, v2;      // the same of the specific volume 1/rho

    // First and second total temperature derivatives of a quantity of this phase.
    double slope(const StateField& q) const { return q.byT + q.byD * rho1; }
    double curvature(const StateField& q) const {
        return q.byTT + 2.0 * q.byTD * rho1 + q.byDD * rho1 * rho1 + q.byD * rho2;
    }
};

SaturatedPhase followCurve(const StateFields& f, double dpsdT) {
    SaturatedPhase phase{f, 0.0, 0.0, 0.0, 0.0};
    phase.rho1 = (dpsdT - f.p.byT) / f.p.byD;
    phase.v1 = -phase.rho1 / (f.d.value * f.d.value);
    return phase;
}

void curveCurvature(SaturatedPhase& phase, double d2psdT2) {
    const StateField& p = phase.fields.p;
    const double rho = phase.fields.d.value;
    const double numerator = d2psdT2 - p.byTT - p.byTD * phase.rho1;
    const double denominatorSlope = p.byTD + p.byDD * phase.rho1;
    phase.rho2 = (numerator - phase.rho1 * denominatorSlope) / p.byD;
    phase.v2 = -phase.rho2 / (rho * rho) + 2.0 * phase.rho1 * phase.rho1 / (rho * rho * rho);
}

// Lever-rule mixture q_l + x (q_v - q_l) at constant mixture density, with x(T, rho).
StateField mixture(const StateField& x, const SaturatedPhase& liq, const SaturatedPhase& vap,
                   const StateField& ql, const StateField& qv) {
    const double dq = qv.value - ql.value;
    const double dq1 = vap.slope(qv) - liq.slope(ql);
    const double dq2 = vap.curvature(qv) - liq.curvature(ql);
    StateField q;
    q.value = ql.value + x.value * dq;
    q.byT = liq.slope(ql) + x.byT * dq + x.value * dq1;
    q.byD = x.byD * dq;
    q.byTT = liq.curvature(ql) + x.byTT * dq + 2.0 * x.byT * dq1 + x.value * dq2;
    q.byTD = x.byTD * dq + x.byD * dq1;
    q.byDD = x.byDD * dq;
    return q;
}

// Second derivatives of the two-phase state: along the curve for p, at constant mixture
// density for x and the lever-rule quantities.
void storeSecondOrder(double T, double pSat, double x, double rho, double rhoL, double rhoV,
                      double dpsdT, HelmholtzState& liqState, HelmholtzState& vapState,
                      Prop* prop) {
    evalSecondDerivatives(T, rhoL, liqState);
    evalSecondDerivatives(T, rhoV, vapState);
    const StateFields fl = singlePhaseFields(T, rhoL, liqState);
    const StateFields fv = singlePhaseFields(T, rhoV, vapState);
    SaturatedPhase liq = followCurve(fl, dpsdT), vap = followCurve(fv, dpsdT);
    // Clapeyron slope ds/dv differentiated along the curve.
    const double K = rhoL * rhoV / (rhoL - rhoV);
    const double dv1 = vap.v1 - liq.v1;
    const double ds1 = vap.slope(fv.s) - liq.slope(fl.s);
    const double d2psdT2 = K * (ds1 - dpsdT * dv1);
    curveCurvature(liq, d2psdT2);
    curveCurvature(vap, d2psdT2);
    const double dv2 = vap.v2 - liq.v2;

    StateFields f;
    f.twoPhase = true;
    f.x.value = x;
    f.x.byT = -K * (liq.v1 + x * dv1);
    f.x.byD = -K / (rho * rho);
    f.x.byTT = -K * (2.0 * f.x.byT * dv1 + liq.v2 + x * dv2);
    f.x.byTD = -K * dv1 * f.x.byD;
    f.x.byDD = 2.0 * K / (rho * rho * rho);
    f.T = {T, 1.0, 0.0, 0.0, 0.0, 0.0};
    f.d = {rho, 0.0, 1.0, 0.0, 0.0, 0.0};
    f.p = {pSat, dpsdT, 0.0, d2psdT2, 0.0, 0.0};
    f.s = mixture(f.x, liq, vap, fl.s, fv.s);
    f.u = mixture(f.x, liq, vap, fl.u, fv.u);
    f.h = mixture(f.x, liq, vap, fl.h, fv.h);
    f.cv = {f.u.byT, f.u.byTT, f.u.byTD, 0.0, 0.0, 0.0};
    f.cp = {};  // no isobaric heat capacity inside the dome

    prop->dp->dByT->byT = d2psdT2 * 1e6;
    prop->dp->dByT->byD = 0.0;
    prop->dp->dByD->byT = 0.0;
    prop->dp->dByD->byD = 0.0;
    prop->dx->dByT->byT = f.x.byTT;
    prop->dx->dByT->byD = f.x.byTD * 0.001;
    prop->dx->dByD->byT = f.x.byTD * 0.001;
    prop->dx->dByD->byD = f.x.byDD * 1e-6;
    prop->dcv->byT = f.u.byTT * 1000.0;
    if (prop->indep1 == 'p') secondOrderDerivativeStep(f, prop);
}

}  // namespace

void storeTwoPhase(double T, double pSat, double x, double rhoL, double rhoV, HelmholtzState& liq,
                   HelmholtzState& vap, Prop* prop) {
    const double K = rhoL * rhoV / (rhoL - rhoV);
    const double rho = rhoL * rhoV / ((rhoL - rhoV) * x + rhoV);
    // Clausius-Clapeyron: dp/dT = (s_v - s_l) / (1/rho_v - 1/rho_l).
    const double dpsdT = (vap.s - liq.s) * K;
    // Specific volumes along the saturation curve, each phase at its own T slope of p.
    const double dvLdT = (liq.pT - dpsdT) / liq.pD / (rhoL * rhoL);
    const double dvVdT = (vap.pT - dpsdT) / vap.pD / (rhoV * rhoV);
    // At fixed mixture density the vapour fraction shifts as the two phases swell.
    const double dxdT = -K * (dvLdT + x * (dvVdT - dvLdT));
    const double dxdRho = -K / (rho * rho);
    const double duLdT = liq.cv + (T * liq.pT - liq.p) * dvLdT;
    const double duVdT = vap.cv + (T * vap.pT - vap.p) * dvVdT;
    const double cv = duLdT + x * (duVdT - duLdT) + (vap.u - liq.u) * dxdT;

    prop->x = x;
    prop->T = T;
    prop->d = rho * 1000.0;
    prop->p = pSat * 1e6;
    prop->s = (liq.s + x * (vap.s - liq.s)) * 1000.0;
    prop->u = (liq.u + x * (vap.u - liq.u)) * 1000.0;
    prop->h = (liq.h + x * (vap.h - liq.h)) * 1000.0;
    prop->f = prop->u - T * prop->s;
    prop->g = prop->h - T * prop->s;
    prop->cv = cv * 1000.0;
    prop->cp = 0.0;
    if (prop->grade >= 1) {
        prop->dp->byT = dpsdT * 1e6;
        prop->dp->byD = 0.0;
        prop->dx->byT = dxdT;
        prop->dx->byD = dxdRho * 0.001;
    }
    if (prop->grade == 2) {
        storeSecondOrder(T, pSat, x, rho, rhoL, rhoV, dpsdT, liq, vap, prop);
    }
    if (prop->indep1 == 'p' && prop->grade >= 1) twoPhaseDerivativeStep(prop);
    prop->phase = 2;
    prop->error = 0;
}

}  // namespace brinovex
