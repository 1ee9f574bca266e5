#include "water/Helmholtz.h"
#include "water/StateFromTd.h"

namespace brinovex {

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
    prop->phase = 2;
    prop->error = 0;
}

}  // namespace brinovex
