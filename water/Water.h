#pragma once

#include "water/DeferredStates.h"
#include "water/Prop.h"

namespace brinovex {

// Pure water at the owner's temperature (degrees C) and pressure (bar): the state there,
// its neighbours for finite differences, and the saturation states at that temperature,
// at t +- tStep and at that pressure. Molar volume V(r) = mw / r.d in cm3/mol.
//
// Each record and each derivative is solved when first read after an update, and then holds
// exactly what solving everything at every update would have left in it, failed operations
// included: owners read few of them (the pressure search on the liquid branch reads only the
// saturation at t and t - tStep), and each costs iterations of the equation of state.
class Water {
  public:
    Water(const double* tIn, const double* pIn);
    Water(const Water&) = delete;
    Water& operator=(const Water&) = delete;

    void Update();

    const double* tIn;  // owner's temperature, C
    const double* pIn;  // owner's pressure, bar

    double t;  // C, temperature of the last update (cache key)
    double p;  // bar, pressure of the last update (cache key)

    double rho0;   // kg/m3, start density of the (T, p) solutions
    double eps;    // relative pressure tolerance of the (T, p) solutions
    double tk0;    // K, offset from degrees C to kelvin
    double mw;     // molar volume in cm3/mol times density in kg/m3
    double pStep;  // bar, pressure step of the finite differences
    double tStep;  // K, temperature step of the finite differences

    double dvdp() const;  // cm3/(mol Pa), dV/dP at (t, p)
    double beta() const;  // 1/Pa, isothermal compressibility -(1/V) dV/dP
    double dvdt() const;  // cm3/(mol K), dV/dT at (t, p)

    // The records. Reading one that does not hold the state of the latest update (its operation
    // failed, or this update did not ask for it) counts as a read of an earlier state.
    Prop* base() const { return current(base_, base_.first()); }        // state at (t, p)
    Prop* pPlus() const { return current(pPlus_, pPlus_.first()); }     // state at (t, p + pStep)
    Prop* tPlus() const { return current(tPlus_, tPlus_.first()); }     // state at (t + tStep, p)
    Prop* tMinus() const { return current(tMinus_, tMinus_.first()); }  // at (t - tStep, p)
    Prop* satLiqT() const { return current(satT_, satT_.first()); }     // saturated liquid at t
    Prop* satVapT() const { return current(satT_, satT_.second()); }    // saturated vapour at t
    Prop* satLiqTPlus() const { return current(satTPlus_, satTPlus_.first()); }  // at t + tStep
    Prop* satVapTPlus() const { return current(satTPlus_, satTPlus_.second()); }
    Prop* satLiqTMinus() const { return current(satTMinus_, satTMinus_.first()); }  // t - tStep
    Prop* satVapTMinus() const { return current(satTMinus_, satTMinus_.second()); }
    Prop* satLiqP() const { return current(satP_, satP_.first()); }   // saturated liquid at p
    Prop* satVapP() const { return current(satP_, satP_.second()); }  // saturated vapour at p

    // Whether the state at (t, p), or the saturation at t, was solved at the latest update;
    // asking reads no value.
    bool baseSolved() const { return solved(base_); }
    bool saturationAtTSolved() const { return solved(satT_); }

    // How many reads of an earlier state the water models of this thread have made. A caller
    // that compares the count before and after a calculation knows whether any number of it
    // came from a state the equation of state could not solve, and so depends on what was
    // computed before: a model set that is reused gives the numbers of fresh models exactly
    // where this does not happen.
    static unsigned long earlierStateReads();

  private:
    static Prop* current(const DeferredStates& states, Prop* record);
    static bool solved(DeferredStates& states);
    double molarVolume(const Prop* record) const;  // cm3/mol
    void differences() const;
    void forwardDifferences() const;

    double tK;   // K, temperature of the last update
    double pPa;  // Pa, pressure of the last update
    // Solved when read: reading changes nothing an owner can tell from solving at every update.
    mutable bool derivativesCurrent;
    mutable double dvdp_;  // cm3/(mol Pa)
    mutable double beta_;  // 1/Pa
    mutable double dvdt_;  // cm3/(mol K)

    mutable DeferredStates base_;
    mutable DeferredStates pPlus_;
    mutable DeferredStates tPlus_;
    mutable DeferredStates tMinus_;
    mutable DeferredStates satT_;       // grade 1
    mutable DeferredStates satTPlus_;   // grade 0
    mutable DeferredStates satTMinus_;  // grade 0
    mutable DeferredStates satP_;       // grade 1
};

}  // namespace brinovex
