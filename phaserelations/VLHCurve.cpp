#include "phaserelations/VLHCurve.h"

#include <limits>

#include "properties/Horner.h"
#include "properties/NaClTriplePoint.h"

namespace brinovex {

namespace {

constexpr double tTriple = NaClTriplePoint::tTripleNaCl;

// Leading coefficient of the pressure polynomial in tau: pTripleNaCl minus the sum of the
// other ten, so that the curve ends at the NaCl triple point.
constexpr double c10 = 57540.7960595;

}  // namespace

VLHCurve::VLHCurve(const double* tIn) : tIn(tIn), t(std::numeric_limits<double>::quiet_NaN()) {}

double VLHCurve::Tmax() const {
    return 594.6324429298147;
}

double VLHCurve::Pmax() const {
    return 390.1474443379598;
}

void VLHCurve::Update() {
    if (*tIn == t) return;
    t = *tIn;
    tau = t / tTriple;

    // p = sum of c_i tau^i, i = 0..10.
    p = horner(tau, c10,
               {-284628.0, 549708.0, -513556.0, 233119.0, -49563.6, 7632.04, -269.148, 16.9078,
                5e-07, 0.00464});
    // dp/dtau with stored coefficients i c_i, the leading term formed as tau x 10 c10; then
    // dtau/dT = 1/800.7.
    dpdt = horner(tau, tau * 10.0 * c10 - 2561652.0,
                  {4397664.0, -3594892.0, 1398714.0, -247818.0, 30528.16, -807.4440000000001,
                   33.8156, 5e-07}) /
           tTriple;
    // d2p/dtau2 with stored coefficients i (i - 1) c_i, the leading term formed as
    // tau x 90 c10.
    d2pdt2 = horner(tau, tau * 90.0 * c10 - 20493216.0,
                    {30783648.0, -21569352.0, 6993570.0, -991272.0, 91584.48, -1614.8880000000001,
                     33.8156}) /
             (tTriple * tTriple);
}

}  // namespace brinovex
