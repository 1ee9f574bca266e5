#include "water/StoreState.h"

#include "water/DerivativeSteps.h"
#include "water/Helmholtz.h"

namespace brinovex {

void storeState(double T, double rho, HelmholtzState& state, Prop* prop) {
    prop->T = T;
    prop->d = rho * 1000.0;
    prop->p = state.p * 1e6;
    prop->f = state.f * 1000.0;
    prop->g = state.g * 1000.0;
    prop->s = state.s * 1000.0;
    prop->u = state.u * 1000.0;
    prop->h = state.h * 1000.0;
    prop->cv = state.cv * 1000.0;
    prop->cp = state.cp * 1000.0;
    if (prop->grade >= 1) {
        prop->dp->byT = state.pT * 1e6;
        prop->dp->byD = state.pD * 1000.0;
    }
    if (prop->grade == 2) {
        evalSecondDerivatives(T, rho, state);
        prop->dp->dByT->byT = state.pTT * 1e6;
        prop->dp->dByT->byD = state.pDT * 1000.0;
        prop->dp->dByD->byT = state.pDT * 1000.0;
        prop->dp->dByD->byD = state.pDD;
        prop->dcv->byT = state.cvT * 1000.0;
    }
    if (prop->indep1 == 'p' && prop->grade >= 1) {
        singlePhaseDerivativeStep(T, rho, state, prop);
        if (prop->grade == 2) secondOrderDerivativeStep(singlePhaseFields(T, rho, state), prop);
    }
    prop->phase = 1;
    prop->error = 0;
}

}  // namespace brinovex
