#include "water/Saturation.h"

#include "water/SaturationSolver.h"
#include "water/StoreState.h"

namespace brinovex {

namespace {

// Range of the equilibrium: triple point to critical point of this formulation.
constexpr double kLowestT = 273.16;                 // K
constexpr double kHighestT = 647.126;               // K
constexpr double kLowestP = 0.0006117316720236433;  // MPa, saturation pressure at 273.16 K
constexpr double kHighestP = 22.054915;             // MPa, scaled pressure at 647.126 K

// False, with error = 1 in the record that exists, when either record is missing.
bool bothRecords(Prop* liq, Prop* vap) {
    if (liq != nullptr && vap != nullptr) return true;
    if (liq != nullptr) liq->error = 1;
    if (vap != nullptr) vap->error = 1;
    return false;
}

void fail(Prop* liq, Prop* vap) {
    liq->error = 1;
    vap->error = 1;
}

void store(SaturationSolution& solution, Prop* liq, Prop* vap) {
    storeState(solution.T, solution.rhoV, solution.vap, vap);
    storeState(solution.T, solution.rhoL, solution.liq, liq);
}

}  // namespace

bool saturationAtTStores(double T) {
    return !(T > kHighestT || T < kLowestT);
}

bool saturationAtPStores(double p) {
    const double pMPa = p * 1e-6;
    return !(pMPa > kHighestP || pMPa < kLowestP);
}

void saturationAtT(double T, Prop* liq, Prop* vap) {
    if (!bothRecords(liq, vap)) return;
    if (!saturationAtTStores(T)) return fail(liq, vap);
    SaturationSolution solution;
    solveSaturationT(T, solution);
    solution.T = T;
    store(solution, liq, vap);
}

void saturationAtP(double p, Prop* liq, Prop* vap) {
    if (!bothRecords(liq, vap)) return;
    if (!saturationAtPStores(p)) return fail(liq, vap);
    const double pMPa = p * 1e-6;
    SaturationSolution solution;
    solveSaturationP(pMPa, solution);
    store(solution, liq, vap);
}

}  // namespace brinovex
