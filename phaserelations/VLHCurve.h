#pragma once

namespace brinovex {

// Pressure of the vapour + liquid + halite curve of H2O-NaCl as a function of temperature,
// with its first and second temperature derivatives: 0.00464 bar at 0 °C, a maximum of about
// 390 bar near 595 °C, down to the NaCl triple point (800.7 °C, 0.0005 bar). Fitted from 0 to
// 800.7 °C; outside that range the polynomial is plain extrapolation.
class VLHCurve {
  public:
    explicit VLHCurve(const double* tIn);
    VLHCurve(const VLHCurve&) = delete;
    VLHCurve& operator=(const VLHCurve&) = delete;

    void Update();
    double Tmax() const;  // °C, temperature of the pressure maximum
    double Pmax() const;  // bar, the maximum pressure

    const double* const tIn;  // watched temperature, °C; never owned

    double t;  // °C, cache key: temperature of the last update

    double tau;     // t / 800.7, temperature reduced by the NaCl triple point
    double p;       // bar
    double dpdt;    // bar/K
    double d2pdt2;  // bar/K2
};

}  // namespace brinovex
