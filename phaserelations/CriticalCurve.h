#pragma once

namespace brinovex {

// Critical pressure and composition of H2O-NaCl at a temperature, with their slopes. Below
// the critical temperature of water the pressure is continued by a formula with no physical
// critical point behind it; the vapour-liquid surface uses it as its reference pressure there.
class CriticalCurve {
  public:
    explicit CriticalCurve(const double* tIn);
    CriticalCurve(const CriticalCurve&) = delete;
    CriticalCurve& operator=(const CriticalCurve&) = delete;

    void Update();

    const double* const tIn;  // watched temperature, °C; never owned

    double t;  // °C, cache key: temperature of the last update

    double p;     // bar, critical pressure
    double x;     // mole fraction NaCl, critical composition
    double dpdt;  // bar/K, slope of the critical pressure from its own fit, not dp/dT of p
    double dxdt;  // 1/K
};

}  // namespace brinovex
