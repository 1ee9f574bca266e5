#pragma once

#include "water/Prop.h"

namespace brinovex {

// Pure water at the owner's temperature (degrees C) and pressure (bar): the state there,
// its neighbours for finite differences, and the saturation states at that temperature,
// at t +- tStep and at that pressure. Molar volume V(r) = mw / r.d in cm3/mol.
class Water {
  public:
    Water(const double* tIn, const double* pIn);
    ~Water();
    Water(const Water&) = delete;
    Water& operator=(const Water&) = delete;

    void Update();

    double t;            // C, temperature of the last update (cache key)
    double p;            // bar, pressure of the last update (cache key)
    double rho0;         // kg/m3, start density of the (T, p) solutions
    double eps;          // relative pressure tolerance of the (T, p) solutions
    double tk0;          // K, offset from degrees C to kelvin
    double mw;           // molar volume in cm3/mol times density in kg/m3
    double dvdp;         // cm3/(mol Pa), dV/dP at (t, p)
    double beta;         // 1/Pa, isothermal compressibility -(1/V) dV/dP
    double pStep;        // bar, pressure step of the finite differences
    double tStep;        // K, temperature step of the finite differences
    double dvdt;         // cm3/(mol K), dV/dT at (t, p)
    const double* tIn;   // owner's temperature, C
    const double* pIn;   // owner's pressure, bar
    Prop* base;          // state at (t, p)
    Prop* pPlus;         // state at (t, p + pStep)
    Prop* tPlus;         // state at (t + tStep, p)
    Prop* tMinus;        // state at (t - tStep, p)
    Prop* satLiqT;       // saturated liquid at t
    Prop* satVapT;       // saturated vapour at t
    Prop* satLiqTPlus;   // saturated liquid at t + tStep (grade 0)
    Prop* satVapTPlus;   // saturated vapour at t + tStep (grade 0)
    Prop* satLiqTMinus;  // saturated liquid at t - tStep (grade 0)
    Prop* satVapTMinus;  // saturated vapour at t - tStep (grade 0)
    Prop* satLiqP;       // saturated liquid at p
    Prop* satVapP;       // saturated vapour at p

  private:
    double molarVolume(const Prop* record) const;  // cm3/mol
    void forwardDifferences();
};

}  // namespace brinovex
