#include "water/Helmholtz.h"

#include <cmath>

namespace brinovex {

namespace {

constexpr double R = kGasConstant;  // J/(g K)
constexpr double T0 = 647.073;      // K, reducing temperature, tau = T0/T
constexpr double p0 = 0.101325;     // MPa, reference pressure of the base function
constexpr double gamma = 3.5;
constexpr double kEpsilon = 2.220446049250313e-16;  // double-precision machine epsilon
// exp(x) rounds to zero below ln(2^-1075) = -745.1332...
constexpr double kExpUnderflow = -745.2;

// Base function: excluded volume b(T) and second-virial term B(T), cm3/g.
constexpr double b1 = 0.7478629, b2 = -0.3540782, b3 = 0.007159876, b4 = -0.003528426;
constexpr double B1 = 1.1278334, B2 = -0.5944001, B3 = -5.010996, B4 = 0.63684256;

// Residual function: c(k, l), row k = 1..9 the power of 1 - exp(-rho), column the power
// l of tau.
constexpr int kPowers[6] = {0, 1, 2, 3, 4, 6};
constexpr double kResidual[9][6] = {
    {0.0, -530.62968529023, 2274.4901424408, -2662.794482977, 787.79333020687, -69.830527374994},
    {0.0, 17863.832875422, -39514.731563338, 0.0, 33803.884280753, -13855.050202703},
    {6883.3257944332, -256374.3661326, 482125.75981415, 21757.245522644, -341830.1696966,
     122231.56417448},
    {0.0, 1179743.3655832, -2173481.0110373, 0.0, 1082995.216862, -254419.98064049},
    {0.0, -3137777.4947767, 5291191.0757704, -70730.418082074, -1380257.7177877, -251099.14369001},
    {0.0, 4656182.6115608, -7275277.3275387, 0.0, 417742.46148294, 1401635.8244614},
    {0.0, -3155523.1392127, 4792966.6384584, 0.0, 409126.64781209, -1362636.9388386},
    {0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.0, 696252.20862664, -1083490.0096447, 0.0, -227228.27401688, 383654.8600066},
};

// Four additional residual terms, sharp in density and temperature: two about the
// critical point, one in the compressed liquid.
struct AdditionalTerm {
    int k, l;
    double g;     // J/g
    double Tm;    // K
    double rhoM;  // g/cm3
    double alpha, beta;
};
constexpr AdditionalTerm kAdditional[4] = {
    {2, 0, -0.225, 640.0, 0.319, 34.0, 20000.0},
    {2, 2, -1.68, 640.0, 0.319, 40.0, 20000.0},
    {2, 0, 0.055, 641.6, 0.319, 30.0, 40000.0},
    {4, 0, -93.0, 270.0, 1.55, 1050.0, 25.0},
};

// Ideal-gas function, t = T/100 K.
constexpr double kIdeal[18] = {
    19.730271018,      20.9662681977,      -0.483429455355,   6.05743189245,   22.56023885,
    -9.87532442,       -4.3135538513,      0.458155781,       -0.047754901883, 0.0041238460633,
    -0.00027929052852, 1.4481695261e-05,   -5.6473658748e-07, 1.6200446e-08,   -3.303822796e-10,
    4.51916067368e-12, -3.70734122708e-14, 1.37546068238e-16};
constexpr double a1 = 7.6180802, a2 = -4328.455039;

double intPower(double x, int n) {
    double result = 1.0;
    for (int i = 0; i < n; ++i) result *= x;
    return result;
}

// Sum over i = 7..18 of w(i) c_i t^(i-6), by Horner's rule.
template <class Weight>
double idealSeries(double t, Weight weight) {
    double sum = 0.0;
    for (int i = 18; i >= 7; --i) sum = sum * t + weight(i) * kIdeal[i - 1];
    return sum * t;
}

// z-part of the base function and its y derivatives, y = b rho / 4, z = 1 - y.
struct ZTerms {
    double z0, z1, z2, z3;
};

ZTerms zTerms(double z, bool third) {
    ZTerms terms;
    terms.z0 = ((169.0 / z - 260.0) / z + 91.0) / 6.0 - std::log(z);
    terms.z1 = ((169.0 / z - 130.0) / (3.0 * z) + 1.0) / z;
    terms.z2 = ((169.0 / z - 86.66666666666667) / z + 1.0) / (z * z);
    terms.z3 = third ? ((676.0 / z - 260.0) / z + 2.0) / (z * z * z) : 0.0;
    return terms;
}

// delta_m of an additional term, kept off zero so that 1/delta stays finite.
double reducedDensity(const AdditionalTerm& term, double rho) {
    double delta = (rho - term.rhoM) / term.rhoM;
    if (std::fabs(delta) < kEpsilon) delta = kEpsilon;
    return delta;
}

// An additional term and its derivatives, each as a factor on the term's value: the
// term is a Gaussian in temperature times delta^l exp(-alpha delta^k) in density.
struct AdditionalFactors {
    double value;  // J/g
    double fT, fTT, fD, fDD;
    double delta, deltaK;
};

AdditionalFactors additionalFactors(const AdditionalTerm& term, double T, double rho) {
    AdditionalFactors f;
    f.delta = reducedDensity(term, rho);
    const double tauM = (T - term.Tm) / term.Tm;
    f.deltaK = intPower(f.delta, term.k);
    const double exponent = -term.alpha * f.deltaK - term.beta * (tauM * tauM);
    // Far from its centre the term is exactly zero in double precision; skipping it there
    // leaves every sum bit for bit as it was and spares the slow underflow path of exp.
    if (exponent < kExpUnderflow) {
        f.value = 0.0;
        return f;
    }
    f.value = term.g * intPower(f.delta, term.l) * std::exp(exponent);
    f.fT = -2.0 * term.beta * tauM / term.Tm;
    f.fTT = (4.0 * (term.beta * term.beta) * (tauM * tauM) - 2.0 * term.beta) / (term.Tm * term.Tm);
    f.fD = (term.l - term.alpha * term.k * f.deltaK) / (term.rhoM * f.delta);
    f.fDD = f.fD * f.fD + ((1 - term.k) * term.k * term.alpha * f.deltaK - term.l) /
                              ((term.rhoM * term.rhoM) * (f.delta * f.delta));
    return f;
}

}  // namespace

void evalTemperatureTerms(double T, HelmholtzState& state) {
    const double tau = T0 / T;
    const double tau2 = tau * tau;
    const double tau3 = tau2 * tau;
    const double tau4 = tau2 * tau2;
    const double tau5 = tau4 * tau;

    state.b = b1 + b2 * std::log(T / T0) + b3 * tau3 + b4 * tau5;
    state.bT = (b2 - 3.0 * b3 * tau3 - 5.0 * b4 * tau5) / T;
    state.bTT = (-b2 + 12.0 * b3 * tau3 + 30.0 * b4 * tau5) / (T * T);
    state.B = B1 + B2 * tau + B3 * tau2 + B4 * tau4;
    state.BT = -(B2 * tau + 2.0 * B3 * tau2 + 4.0 * B4 * tau4) / T;
    state.BTT = (2.0 * B2 * tau + 6.0 * B3 * tau2 + 20.0 * B4 * tau4) / (T * T);

    const double minusInverseT = -1.0 / T;
    const double inverseT2 = 1.0 / (T * T);
    // C_k(tau) with its tau-weighted sums: dC/dT = -sum(l c tau^l)/T and
    // d2C/dT2 = sum(l (l+1) c tau^l)/T^2.
    for (int k = 0; k < 9; ++k) {
        double c = 0.0, cl = 0.0, cll = 0.0;
        for (int j = 5; j >= 0; --j) {
            const double tauGap = j == 4 ? tau2 : tau;  // tau^6 follows tau^4
            const int l = kPowers[j];
            c = c * tauGap + kResidual[k][j];
            cl = cl * tauGap + l * kResidual[k][j];
            cll = cll * tauGap + l * (l + 1) * kResidual[k][j];
        }
        // The residual terms are C_k q^k / k: each coefficient divided by its power k.
        const double power = k + 1;
        state.ckRaw[k] = c;
        state.ckRawT[k] = cl * minusInverseT;
        state.ck[k] = c / power;
        state.ckT[k] = state.ckRawT[k] / power;
        state.ckTT[k] = cll * inverseT2 / power;
    }

    const double t = T / 100.0;
    const double lnt = std::log(t);
    const double* c = kIdeal;
    const double series = idealSeries(t, [](int) { return 1.0; });
    const double sum = c[0] * lnt / t + c[1] * lnt + c[2] / (t * t * t) + c[3] / (t * t) +
                       c[4] / t + c[5] + series;
    state.aId = -R * (T * (sum + 1.0 - a1) + a2);
    const double seriesT = idealSeries(t, [](int i) { return double(i - 5); });
    state.aIdT = -R * (seriesT + c[1] * (lnt + 1.0) + c[0] / t - 2.0 * c[2] / (t * t * t) -
                       c[3] / (t * t) + c[5] + 1.0 - a1);
    const double seriesTT = idealSeries(t, [](int i) { return double((i - 5) * (i - 6)); });
    state.aIdTT =
        -(R / T) * (seriesTT + c[1] - c[0] / t + 2.0 * c[3] / (t * t) + 6.0 * c[2] / (t * t * t));
}

void evalDensityTerms(double T, double rho, HelmholtzState& state) {
    // Base function, R T W(T, rho) with W = Z(y) + rho (B - gamma b) + ln(rho R T / p0).
    const double yD = state.b / 4.0;
    const double yT = rho * state.bT / 4.0;
    const double yDT = state.bT / 4.0;
    const double yTT = rho * state.bTT / 4.0;
    const ZTerms z = zTerms(1.0 - yD * rho, false);
    const double w = z.z0 + rho * (state.B - gamma * state.b) + std::log(rho * R * T / p0);
    const double wD = z.z1 * yD + (state.B - gamma * state.b) + 1.0 / rho;
    const double wDD = z.z2 * yD * yD - 1.0 / (rho * rho);
    const double wT = z.z1 * yT + rho * (state.BT - gamma * state.bT) + 1.0 / T;
    const double wTT =
        z.z2 * yT * yT + z.z1 * yTT + rho * (state.BTT - gamma * state.bTT) - 1.0 / (T * T);
    const double wDT = z.z2 * yD * yT + z.z1 * yDT + (state.BT - gamma * state.bT);
    double a = R * T * w;
    double aT = R * w + R * T * wT;
    double aTT = 2.0 * R * wT + R * T * wTT;
    double aD = R * T * wD;
    double aDD = R * T * wDD;
    double aDT = R * wD + R * T * wDT;

    // Residual polynomial in q = 1 - exp(-rho), Horner's rule from k = 9 down to 1.
    const double e = std::exp(-rho);
    const double q = 1.0 - e;
    double s0 = 0.0, s0T = 0.0, s0TT = 0.0, s1 = 0.0, s1T = 0.0, s2 = 0.0;
    for (int k = 8; k >= 0; --k) {
        s0 = s0 * q + state.ck[k];
        s0T = s0T * q + state.ckT[k];
        s0TT = s0TT * q + state.ckTT[k];
        s1 = s1 * q + state.ckRaw[k];
        s1T = s1T * q + state.ckRawT[k];
        if (k >= 1) s2 = s2 * q + k * state.ckRaw[k];
    }
    a += s0 * q;
    aT += s0T * q;
    aTT += s0TT * q;
    aD += s1 * e;
    aDT += s1T * e;
    aDD += s2 * e * e - s1 * e;

    for (const AdditionalTerm& term : kAdditional) {
        const AdditionalFactors t = additionalFactors(term, T, rho);
        if (t.value == 0.0) continue;
        a += t.value;
        aT += t.value * t.fT;
        aTT += t.value * t.fTT;
        aD += t.value * t.fD;
        aDD += t.value * t.fDD;
        aDT += t.value * (t.fD * t.fT);
    }

    state.a = a + state.aId;
    state.aT = aT + state.aIdT;
    state.aTT = aTT + state.aIdTT;
    state.aD = aD;
    state.aDD = aDD;
    state.aDT = aDT;

    const double rho2 = rho * rho;
    state.p = rho2 * state.aD;
    state.pT = rho2 * state.aDT;
    state.pD = 2.0 * state.p / rho + rho2 * state.aDD;
    state.f = state.a;
    state.s = -state.aT;
    state.u = state.a + T * state.s;
    state.h = state.u + state.p / rho;
    state.g = state.a + state.p / rho;
    state.cv = -T * state.aTT;
    state.cp = state.cv + T * (state.pT * state.pT) / (rho2 * state.pD);
}

void evalHelmholtz(double T, double rho, HelmholtzState& state) {
    evalTemperatureTerms(T, state);
    evalDensityTerms(T, rho, state);
}

void evalSecondDerivatives(double T, double rho, HelmholtzState& state) {
    // Third temperature derivatives of the temperature terms.
    const double tau = T0 / T;
    const double tau2 = tau * tau;
    const double tau3 = tau2 * tau;
    const double tau4 = tau2 * tau2;
    const double tau5 = tau4 * tau;
    const double T3 = T * T * T;
    const double bTTT = (2.0 * b2 - 60.0 * b3 * tau3 - 210.0 * b4 * tau5) / T3;
    const double BTTT = -(6.0 * B2 * tau + 24.0 * B3 * tau2 + 120.0 * B4 * tau4) / T3;
    double ckRawTT[9], ckTTT[9];
    for (int k = 0; k < 9; ++k) {
        double cll = 0.0, clll = 0.0, tauL = 1.0;
        int previous = 0;
        for (int j = 0; j < 6; ++j) {
            const int l = kPowers[j];
            for (; previous < l; ++previous) tauL *= tau;
            cll += l * (l + 1) * kResidual[k][j] * tauL;
            clll += l * (l + 1) * (l + 2) * kResidual[k][j] * tauL;
        }
        ckRawTT[k] = cll / (T * T);
        ckTTT[k] = -clll / T3 / (k + 1);
    }
    const double t = T / 100.0;
    const double* c = kIdeal;
    const double seriesTTT =
        idealSeries(t, [](int i) { return double((i - 5) * (i - 6) * (7 - i)); });
    const double aIdTTT = (R / (T * T)) * (seriesTTT + c[1] - 2.0 * c[0] / t +
                                           6.0 * c[3] / (t * t) + 24.0 * c[2] / (t * t * t));

    // Base function.
    const double yD = state.b / 4.0;
    const double yT = rho * state.bT / 4.0;
    const double yDT = state.bT / 4.0;
    const double yTT = rho * state.bTT / 4.0;
    const double yDTT = state.bTT / 4.0;
    const double yTTT = rho * bTTT / 4.0;
    const ZTerms z = zTerms(1.0 - yD * rho, true);
    const double wDD = z.z2 * yD * yD - 1.0 / (rho * rho);
    const double wDDD = z.z3 * yD * yD * yD + 2.0 / (rho * rho * rho);
    const double wDT = z.z2 * yD * yT + z.z1 * yDT + (state.BT - gamma * state.bT);
    const double wDDT = z.z3 * yD * yD * yT + 2.0 * z.z2 * yD * yDT;
    const double wDTT = z.z3 * yD * yT * yT + z.z2 * (yD * yTT + 2.0 * yT * yDT) + z.z1 * yDTT +
                        (state.BTT - gamma * state.bTT);
    const double wTT =
        z.z2 * yT * yT + z.z1 * yTT + rho * (state.BTT - gamma * state.bTT) - 1.0 / (T * T);
    const double wTTT = z.z3 * yT * yT * yT + 3.0 * z.z2 * yT * yTT + z.z1 * yTTT +
                        rho * (BTTT - gamma * bTTT) + 2.0 / T3;
    double aDDD = R * T * wDDD;
    double aDDT = R * wDD + R * T * wDDT;
    double aDTT = 2.0 * R * wDT + R * T * wDTT;
    double aTTT = 3.0 * R * wTT + R * T * wTTT + aIdTTT;

    // Residual polynomial.
    const double e = std::exp(-rho);
    const double q = 1.0 - e;
    double s0TTT = 0.0, s1 = 0.0, s1T = 0.0, s1TT = 0.0, s2 = 0.0, s2T = 0.0, s3 = 0.0;
    for (int k = 8; k >= 0; --k) {
        s0TTT = s0TTT * q + ckTTT[k];
        s1 = s1 * q + state.ckRaw[k];
        s1T = s1T * q + state.ckRawT[k];
        s1TT = s1TT * q + ckRawTT[k];
        if (k >= 1) {
            s2 = s2 * q + k * state.ckRaw[k];
            s2T = s2T * q + k * state.ckRawT[k];
        }
        if (k >= 2) s3 = s3 * q + k * (k - 1) * state.ckRaw[k];
    }
    aTTT += s0TTT * q;
    aDTT += s1TT * e;
    aDDT += s2T * e * e - s1T * e;
    aDDD += s3 * e * e * e - 3.0 * s2 * e * e + s1 * e;

    for (const AdditionalTerm& term : kAdditional) {
        const AdditionalFactors t = additionalFactors(term, T, rho);
        if (t.value == 0.0) continue;
        const double Tm2 = term.Tm * term.Tm;
        const double rhoM2 = term.rhoM * term.rhoM;
        const double fTTT = t.fT * t.fT * t.fT + 3.0 * t.fT * (-2.0 * term.beta / Tm2);
        // Third logarithmic derivative in delta of delta^l exp(-alpha delta^k); the second
        // is (fDD - fD^2) rhoM^2.
        const double psi3 =
            (2.0 * term.l - term.alpha * term.k * (term.k - 1) * (term.k - 2) * t.deltaK) /
            (t.delta * t.delta * t.delta);
        const double fDDD =
            t.fD * t.fD * t.fD + 3.0 * t.fD * (t.fDD - t.fD * t.fD) + psi3 / (rhoM2 * term.rhoM);
        aDDD += t.value * fDDD;
        aDDT += t.value * t.fDD * t.fT;
        aDTT += t.value * t.fD * t.fTT;
        aTTT += t.value * fTTT;
    }

    state.aDDD = aDDD;
    state.aDDT = aDDT;
    state.aDTT = aDTT;
    state.aTTT = aTTT;
    const double rho2 = rho * rho;
    state.pDD = rho2 * aDDD + 4.0 * state.pD / rho - 6.0 * state.p / rho2;
    state.pDT = rho2 * aDDT + 2.0 * state.pT / rho;
    state.pTT = rho2 * aDTT;
    state.cvT = state.cv / T - T * aTTT;
}

}  // namespace brinovex
