#pragma once

#include "properties/HaliteMeltingCurve.h"

namespace brinovex {

// Liquid saturated with halite at temperature T (°C) and pressure P (bar): its composition,
// from 0.0989944 at 0 °C and 0 bar up to pure NaCl at the halite melting temperature of P,
// with derivatives, molar volume, density, enthalpy and heat capacity. Above the melting
// temperature the polynomials are extrapolated (x > 1).
class HaliteLiquidus {
  public:
    HaliteLiquidus(const double* tIn, const double* pIn);
    HaliteLiquidus(const HaliteLiquidus&) = delete;
    HaliteLiquidus& operator=(const HaliteLiquidus&) = delete;

    void Update();
    // The composition alone at (°C, bar), mole fraction NaCl: the x of an update there, to the
    // bit, without the melting curve's phases, the volume and the enthalpy that make up most
    // of an update's work. For a caller that only asks which side of the liquidus a brine lies.
    static double composition(double tC, double pBar);
    // The melting temperature of halite at P (bar), °C, as the melting curve computes it.
    static double meltingTemperature(double pBar);

    const double* const tIn;  // watched temperature, °C; never owned
    const double* const pIn;  // watched pressure, bar; never owned

    double t;  // °C, cache key: temperature of the last update
    double p;  // bar, cache key: pressure of the last update

    double x;     // mole fraction NaCl
    double dxdt;  // 1/K, at constant P
    double dxdp;  // 1/bar, at constant T
    double v;     // cm3/mol
    double dvdt;  // cm3/(mol K), at constant P
    double dvdp;  // cm3/(mol bar), at constant T
    double rho;   // g/cm3
    double h;     // J/kg, on the halite scale of liquid NaCl
    double cp;    // J/(kg K), dh/dT at constant P

    double tm;      // °C, halite melting temperature at P
    double tau;     // t / tm
    double dtaudp;  // 1/bar, dtau/dP at constant T

  private:
    HaliteMeltingCurve melting;  // at (t, p)
};

}  // namespace brinovex
