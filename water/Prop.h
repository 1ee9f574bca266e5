#pragma once

namespace brinovex {

// Partial derivatives of one quantity q of a water state, in SI units per SI unit.
// Each pointer, when allocated, holds the derivatives of the first derivative beside it:
// the record behind dByT has byT = d2q/dT2 and byD = d2q/dTdd, and so on.
struct Deriv {
    double byT = 0.0;   // dq/dT at constant density
    double byD = 0.0;   // dq/dd at constant temperature
    double byH = 0.0;   // dq/dh at constant pressure
    double byPh = 0.0;  // dq/dp at constant enthalpy
    double byPs = 0.0;  // dq/dp at constant entropy
    double byS = 0.0;   // dq/ds at constant pressure
    Deriv* dByT = nullptr;
    Deriv* dByD = nullptr;
    Deriv* dByH = nullptr;
    Deriv* dByPh = nullptr;
    Deriv* dByPs = nullptr;
    Deriv* dByS = nullptr;
};

// One thermodynamic state of pure water in SI units, filled in place by the state
// operations (saturation, state from T and p, state from T and d). The derivative
// pointers parallel the eleven values; a null pointer is a record not allocated for this
// grade and pair of independent variables.
struct Prop {
    double x;   // vapour mass fraction of a two-phase state
    double T;   // K
    double d;   // kg/m3
    double p;   // Pa
    double f;   // J/kg, Helmholtz energy
    double g;   // J/kg, Gibbs energy
    double s;   // J/(kg K)
    double u;   // J/kg
    double h;   // J/kg
    double cv;  // J/(kg K)
    double cp;  // J/(kg K); 0 for a two-phase state
    Deriv* dx;
    Deriv* dT;
    Deriv* dd;
    Deriv* dp;
    Deriv* df;  // never allocated
    Deriv* dg;  // never allocated
    Deriv* ds;
    Deriv* du;
    Deriv* dh;
    Deriv* dcv;
    Deriv* dcp;
    int phase;  // 1 single phase, 2 two-phase mixture
    int error;  // 0 the last state operation succeeded, 1 it failed
    char indep1;
    char indep2;
    int grade;  // 0 values only, 1 first derivatives, 2 second derivatives
};

// Creates an empty record for the independent-variable letters and derivative grade 0..2;
// null when memory runs out. A grade outside 0..2 ends the process with status 1.
Prop* newProp(char indep1, char indep2, int grade);

// Releases a record and every derivative record behind it; always returns null.
Prop* deleteProp(Prop* prop);

}  // namespace brinovex
