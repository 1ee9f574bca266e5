#pragma once

namespace brinovex {

// Triple point of pure NaCl (halite + liquid + vapour). It anchors every end-member curve:
// halite melting starts here, the boiling and sublimation laws pass through it, and the
// halite and liquid NaCl enthalpies are written in T - 800.7 so that halite has h = 0 here.
class NaClTriplePoint {
  public:
    static constexpr double tTripleNaCl = 800.7;   // °C
    static constexpr double pTripleNaCl = 0.0005;  // bar
};

}  // namespace brinovex
