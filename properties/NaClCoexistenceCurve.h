#pragma once

#include <cmath>

#include "properties/NaClTriplePoint.h"
#include "properties/NaClVapor.h"

namespace brinovex {

// What the NaCl boiling curve and the halite sublimation curve share. Each is the vapour
// pressure of a condensed NaCl phase through the NaCl triple point,
//     log10 P = log10 P_tp + b (1/T_tp - 1/T)   (T in kelvin),
// a Clausius-Clapeyron law with a constant heat of vaporization (b in K), followed by the
// condensed phase and the vapour evaluated on it. The bundle refers to one curve's own output
// fields, so that each curve keeps its names while the steps are written here once.
struct NaClCoexistenceCurve {
    double& pressure;      // bar, the curve pressure (pBoil or pSubl)
    double& dpdt;          // bar/K
    double& vCondensed;    // cm3/mol
    double& rhoCondensed;  // kg/m3
    double& vVapor;        // cm3/mol
    double& rhoVapor;      // kg/m3
    double& hCondensed;    // J/kg, halite scale
    double& hVapor;        // J/kg, zero at 0 °C
    double& cpCondensed;   // J/(kg K)
    double& cpVapor;       // J/(kg K)
    double& dv;            // cm3/mol, vapour minus condensed
    double& dh;            // J/kg, vapour minus condensed, plain difference of the two scales

    // tk is the curve temperature in kelvin; the members watch pressureSlot and the owner's
    // temperature, which already holds the curve temperature.
    template <class Condensed>
    void Follow(double b, double tk, double& pressureSlot, Condensed& condensed, NaClVapor& vapor) {
        const double tkTriple = NaClTriplePoint::tTripleNaCl + 273.15;
        pressure =
            std::pow(10, std::log10(NaClTriplePoint::pTripleNaCl) + b * (1 / tkTriple - 1 / tk));
        dpdt = pressure * std::log(10) * b / std::pow(tk, 2);

        pressureSlot = pressure;
        condensed.Update();
        vapor.Update();
        vCondensed = condensed.v;
        rhoCondensed = condensed.rho;
        vVapor = vapor.v;
        rhoVapor = vapor.rho;
        hCondensed = condensed.h;
        hVapor = vapor.h;
        cpCondensed = condensed.cp;
        cpVapor = vapor.cp;

        dv = vVapor - vCondensed;
        dh = hVapor - hCondensed;
    }
};

}  // namespace brinovex
