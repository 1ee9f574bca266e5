#include "mixture/ScaledTemperature.h"

#include <cmath>

namespace brinovex {

// Each coefficient n is a mixing rule in X between pure water (X = 0: n1 = 0, n2 = 1, n30 = 0) and
// an NaCl end-member function of pressure (subscript 0). The pressure derivatives carry their
// constants premultiplied, e.g. 0.0432355346055 = 45.7623 x 0.000944785 and 4.95112e-8 = 2 x
// 2.47556e-8.
void ScaledTemperature::Volume(double t, double p, double x) {
    using std::exp;
    using std::sqrt;
    const double sqrtP = sqrt(p);
    const double y = 1.0 - x;  // mole fraction of water

    const double n10 = 330.47 + 0.942876 * sqrtP + 0.0817193 * p - 2.47556e-8 * (p * p) +
                       3.45052e-10 * (p * p * p);
    const double n11 = -54.2958 - 45.7623 * exp(-0.000944785 * p);
    const double n12 = -n10 - n11;
    n1 = n10 + n11 * y + n12 * (y * y);

    const double n20 = -0.0370751 + 0.00237723 * sqrtP + 5.42049e-5 * p + 5.84709e-9 * (p * p) -
                       5.99373e-13 * (p * p * p);
    const double n21 = -2.6142 - 0.000239092 * p;
    const double n22 = 0.0356828 + 4.37235e-6 * p + 2.0566e-9 * (p * p);
    const double sqrtXn22 = sqrt(x + n22);
    const double sqrt1n22 = sqrt(1.0 + n22);
    const double sqrtN22 = sqrt(n22);
    n2 = 1.0 - x + n21 * (sqrtXn22 - sqrtN22) - x * n21 * (sqrt1n22 - sqrtN22) + x * n20;

    const double shifted = p + 472.051;
    const double n300 = 7606640.0 / (shifted * shifted);
    const double n301 = -50.0 - 86.1446 * exp(-0.000621128 * p);
    const double n302 = 294.318 * exp(-0.00566735 * p);
    const double e301 = exp(n301 * x);
    n30 = n300 * (e301 - 1.0) + n302 * x;

    const double n310 = -0.0732761 * exp(-0.0023772 * p) - 5.2948e-5 * p;
    const double n311 = -47.2747 + 24.3653 * exp(-0.00125533 * p);
    const double n312 = -0.278529 - 0.00081381 * p;
    const double e311 = exp(n311 * x);
    n31 = n310 * e311 + n312 * x;

    const double dn10dp = 0.471438 / sqrtP + 0.0817193 - 4.95112e-8 * p + 1.035156e-9 * (p * p);
    const double dn11dp = 0.0432355346055 * exp(-0.000944785 * p);
    dn1dp = dn10dp + dn11dp * y - (dn10dp + dn11dp) * (y * y);
    dn1dx = -n11 - 2.0 * n12 * y;

    const double dn20dp =
        0.001188615 / sqrtP + 5.42049e-5 + 1.169418e-8 * p - 1.798119e-12 * (p * p);
    const double dn21dp = -0.000239092;
    const double dn22dp = 4.37235e-6 + 4.1132e-9 * p;
    dn2dp = dn21dp * (sqrtXn22 - sqrtN22) +
            n21 * dn22dp * (1.0 / (2.0 * sqrtXn22) - 1.0 / (2.0 * sqrtN22)) -
            x * dn21dp * (sqrt1n22 - sqrtN22) -
            x * n21 * dn22dp * (1.0 / (2.0 * sqrt1n22) - 1.0 / (2.0 * sqrtN22)) + x * dn20dp;
    dn2dx = n21 * 0.5 / sqrtXn22 - 1.0 - n21 * (sqrt1n22 - sqrtN22) + n20;

    const double dn300dp = -15213280.0 / (shifted * shifted * shifted);
    const double dn301dp = 0.0535068231088 * exp(-0.000621128 * p);
    const double dn302dp = -1.6680031172999998 * exp(-0.00566735 * p);
    dn30dp = dn300dp * (e301 - 1.0) + n300 * dn301dp * x * e301 + dn302dp * x;
    dn30dx = n300 * n301 * e301 + n302;

    const double dn310dp = 0.00017419194492 * exp(-0.0023772 * p) - 5.2948e-5;
    const double dn311dp = -0.030586492049000002 * exp(-0.00125533 * p);
    const double dn312dp = -0.00081381;
    dn31dp = dn310dp * e311 + n310 * dn311dp * x * e311 + dn312dp * x;
    dn31dx = n310 * n311 * e311 + n312;

    const double e31 = exp(n31 * t);
    tv = n1 + n2 * t + n30 * e31;
    dtvdt = n2 + n30 * n31 * e31;
    dtvdp = dn1dp + dn2dp * t + dn30dp * e31 + n30 * dn31dp * t * e31;
    dtvdx = dn1dx + dn2dx * t + dn30dx * e31 + n30 * dn31dx * t * e31;
}

// Same mixing rules as the volume, with the NaCl end-member Th = q10 + q20 T; linear in T, so the
// heat capacity of the brine is q2 times that of water at Th.
void ScaledTemperature::Enthalpy(double t, double p, double x) {
    using std::sqrt;
    const double y = 1.0 - x;

    const double q10 = 47.9048 - 0.00936994 * p + 6.51059e-6 * (p * p);
    const double q11 = -32.1724 + 0.0621255 * p;
    const double q12 = -q10 - q11;
    q1 = q10 + q11 * y + q12 * (y * y);

    const double q20 = 0.241022 + 3.45087e-5 * p - 4.28356e-9 * (p * p);
    const double q21 = -1.69513 - 0.000452781 * p - 6.04279e-8 * (p * p);
    const double q22 = 0.0612567 + 1.88082e-5 * p;
    const double sqrtQ22 = sqrt(q22);
    q2 =
        1.0 - x + q21 * (sqrt(x + q22) - sqrtQ22) - x * q21 * (sqrt(1.0 + q22) - sqrtQ22) + x * q20;

    th = q1 + q2 * t;
}

}  // namespace brinovex
