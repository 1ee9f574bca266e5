#pragma once

namespace brinovex {

// The corresponding-states device of the mixture model: a brine at (T, P, X) has the molar volume
// of pure water at the same pressure and at a volume-scaled temperature Tv, and the specific
// enthalpy of pure water at an enthalpy-scaled temperature Th. Both are closed-form correlations in
// T (°C), P (bar) and X (mole fraction NaCl), built so that Tv = Th = T for pure water. Each
// evaluation overwrites the coefficients of the previous one.
class ScaledTemperature {
  public:
    // Tv(t, p, x) = n1 + n2 t + n30 exp(n31 t), with its exact partial derivatives.
    void Volume(double t, double p, double x);
    // Th(t, p, x) = q1 + q2 t.
    void Enthalpy(double t, double p, double x);

    double tv;     // °C, volume-scaled temperature
    double dtvdt;  // at constant P and X
    double dtvdp;  // K/bar, at constant T and X
    double dtvdx;  // K per unit mole fraction, at constant T and P

    double th;  // °C, enthalpy-scaled temperature
    double q1;  // °C
    double q2;  // dTh/dT

    // Composition-weighted coefficients of the latest Volume evaluation.
    double n1, n2, n30, n31;
    double dn1dp, dn2dp, dn30dp, dn31dp;
    double dn1dx, dn2dx, dn30dx, dn31dx;
};

}  // namespace brinovex
