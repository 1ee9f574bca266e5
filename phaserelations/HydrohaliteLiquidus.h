#pragma once

namespace brinovex {

// Liquid saturated with hydrohalite (NaCl·2H2O) at temperature T (°C), under its own vapour
// pressure: the liquidus on which hydrohalite is the last solid to melt in an inclusion of
// 23.2 to 26.3 wt.% NaCl. It runs from the eutectic with ice (-21.2 °C) to the peritectic
// (0.1 °C), where hydrohalite melts incongruently to halite and liquid. Outside these two
// temperatures the quadratic is extrapolated without a word: there ice or halite is the
// last solid, and the caller decides.
class HydrohaliteLiquidus {
  public:
    static constexpr double tEutectic = -21.2;  // °C, ice + hydrohalite + liquid + vapour
    static constexpr double tPeritectic = 0.1;  // °C, hydrohalite + halite + liquid + vapour

    explicit HydrohaliteLiquidus(const double* tIn);
    HydrohaliteLiquidus(const HydrohaliteLiquidus&) = delete;
    HydrohaliteLiquidus& operator=(const HydrohaliteLiquidus&) = delete;

    void Update();

    const double* const tIn;  // watched temperature, °C; never owned

    double t;  // °C, cache key: temperature of the last update

    double wt;     // wt.% NaCl of the saturated liquid
    double dwtdt;  // wt.%/K
    double x;      // mole fraction NaCl
};

}  // namespace brinovex
