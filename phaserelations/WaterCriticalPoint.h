#pragma once

namespace brinovex {

// Critical point of pure water, the H2O end of the critical curve of H2O-NaCl. Every test
// against the critical temperature of water uses Tcrit.
class WaterCriticalPoint {
  public:
    static constexpr double Tcrit = 373.976;    // °C
    static constexpr double Pcrit = 220.54915;  // bar
    static constexpr double Xcrit = 0.0;        // mole fraction NaCl

    // The other end of water's vapour-liquid curve: below its triple point water's saturation,
    // and with it the liquid branch of the vapour-liquid surface, is not defined.
    static constexpr double Ttriple = 0.01;  // °C
};

}  // namespace brinovex
