#pragma once

namespace brinovex {

// The parts of one evaluation of the Helmholtz energy of water that depend on temperature
// alone, in the units of the fundamental equation (T in K, energies in J/g). They stay valid
// while a solver varies the density at fixed T, and are the same for every evaluation at the
// same temperature.
struct HelmholtzTemperatureTerms {
    double T;                       // K, the temperature these terms belong to
    double b, bT, bTT;              // cm3/g, excluded volume of the base function
    double B, BT, BTT;              // cm3/g, second-virial term of the base function
    double ck[9], ckT[9], ckTT[9];  // residual coefficients C_k(T0/T) / k and their T slopes
    double ckRaw[9], ckRawT[9];     // C_k(T0/T) and dC_k/dT, for the density derivatives
    double aId, aIdT, aIdTT;        // J/g, ideal-gas Helmholtz energy and its T slopes
    // Each of the four additional residual terms is a Gaussian in temperature times a function
    // of density: its exponent's temperature part beta tau^2, and the term's first and second
    // logarithmic T derivatives. A term whose temperature part alone makes exp underflow is
    // zero at every density: `additionalLive` false.
    double additionalBetaTau2[4];
    double additionalT[4], additionalTT[4];  // 1/K, 1/K2
    bool additionalLive[4];
};

// One evaluation of the Helmholtz energy of water, in the units of the fundamental
// equation: T in K, density in g/cm3, p in MPa, energies in J/g, entropies and heat
// capacities in J/(g K). Subscripts name partial derivatives: aDT = d2A/(d rho dT).
struct HelmholtzState : HelmholtzTemperatureTerms {
    // The Helmholtz energy summed over base, residual and ideal-gas parts.
    double a, aT, aTT, aD, aDD, aDT;
    // Third derivatives, only after evalSecondDerivatives.
    double aDDD, aDDT, aDTT, aTTT;

    // Properties.
    double p;   // MPa
    double pT;  // MPa/K at constant density
    double pD;  // MPa/(g/cm3) at constant temperature
    double f, g, s, u, h, cv, cp;
    // Second-order results, only after evalSecondDerivatives.
    double pTT, pDT, pDD;  // MPa/K2, MPa/(K g/cm3), MPa/(g/cm3)2
    double cvT;            // J/(g K2)
};

}  // namespace brinovex
