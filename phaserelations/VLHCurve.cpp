#include "phaserelations/VLHCurve.h"

#include <limits>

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
    double sum = c10;
    sum = sum * tau - 284628.0;
    sum = sum * tau + 549708.0;
    sum = sum * tau - 513556.0;
    sum = sum * tau + 233119.0;
    sum = sum * tau - 49563.6;
    sum = sum * tau + 7632.04;
    sum = sum * tau - 269.148;
    sum = sum * tau + 16.9078;
    sum = sum * tau + 5e-07;
    sum = sum * tau + 0.00464;
    p = sum;

    // dp/dtau with stored coefficients i c_i, then dtau/dT = 1/800.7.
    sum = tau * 10.0 * c10 - 2561652.0;
    sum = sum * tau + 4397664.0;
    sum = sum * tau - 3594892.0;
    sum = sum * tau + 1398714.0;
    sum = sum * tau - 247818.0;
    sum = sum * tau + 30528.16;
    sum = sum * tau - 807.4440000000001;
    sum = sum * tau + 33.8156;
    sum = sum * tau + 5e-07;
    dpdt = sum / tTriple;

    // d2p/dtau2 with stored coefficients i (i - 1) c_i.
    sum = tau * 90.0 * c10 - 20493216.0;
    sum = sum * tau + 30783648.0;
    sum = sum * tau - 21569352.0;
    sum = sum * tau + 6993570.0;
    sum = sum * tau - 991272.0;
    sum = sum * tau + 91584.48;
    sum = sum * tau - 1614.8880000000001;
    sum = sum * tau + 33.8156;
    d2pdt2 = sum / (tTriple * tTriple);
}

}  // namespace brinovex
