#include "water/StateFromTd.h"

#include "water/Helmholtz.h"
#include "water/SaturationSolver.h"
#include "water/StoreState.h"

namespace brinovex {

bool validTd(double T, double rho) {
    return T >= 260.0 && T <= 2500.0 && rho >= 2.220446049250313e-16 && rho <= 1.8;
}

void stateFromTd(double T, double d, Prop* prop) {
    if (prop == nullptr) return;
    const double rho = d * 0.001;
    if (!validTd(T, rho)) {
        prop->error = 1;
        return;
    }
    if (T >= 273.16 && T <= 647.126) {
        SaturationSolution solution;
        solveSaturationT(T, solution);
        if (solution.rhoV < rho && rho < solution.rhoL) {
            // Vapour mass fraction from the lever rule on specific volumes.
            const double x =
                (1.0 / rho - 1.0 / solution.rhoL) / (1.0 / solution.rhoV - 1.0 / solution.rhoL);
            storeTwoPhase(T, solution.p, x, solution.rhoL, solution.rhoV, solution.liq,
                          solution.vap, prop);
            return;
        }
    }
    HelmholtzState state;
    evalHelmholtz(T, rho, state);
    storeState(T, rho, state, prop);
}

}  // namespace brinovex
