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

// x^n as n - 1 multiplications from the left, ((x x) x) x: the order the sums were
// checked in, kept when n is known at compile time.
constexpr double intPower(double x, int n) {
    double result = 1.0;
    for (int i = 0; i < n; ++i) result *= x;
    return result;
}

// Sum over i = 7..18 of w(i) c_i t^(i-6), by Horner's rule.
template <class Weight>
double idealSeries(double t, Weight weight) {
    double sum = 0.0;
#pragma GCC unroll 12
    for (int i = 18; i >= 7; --i) sum = sum * t + weight(i) * kIdeal[i - 1];
    return sum * t;
}

// z-part of the base function and its y derivatives, y = b rho / 4, z = 1 - y.
double zValue(double z) {
    return ((169.0 / z - 260.0) / z + 91.0) / 6.0 - std::log(z);
}

struct ZSlopes {
    double z1, z2;
};

ZSlopes zSlopes(double z) {
    return {((169.0 / z - 130.0) / (3.0 * z) + 1.0) / z,
            ((169.0 / z - 86.66666666666667) / z + 1.0) / (z * z)};
}

double zThird(double z) {
    return ((676.0 / z - 260.0) / z + 2.0) / (z * z * z);
}

// delta_m of an additional term, kept off zero so that 1/delta stays finite.
double reducedDensity(const AdditionalTerm& term, double rho) {
    double delta = (rho - term.rhoM) / term.rhoM;
    if (std::fabs(delta) < kEpsilon) delta = kEpsilon;
    return delta;
}

// The density part of additional term m at rho, on the temperature terms at T: the term's
// value and its first and second logarithmic density derivatives, each a factor on the value.
// The term is delta^l exp(-alpha delta^k) times its Gaussian in temperature.
struct AdditionalFactors {
    double value;  // J/g
    double fD, fDD;
    double delta, deltaK;
};

template <int m>
AdditionalFactors additionalFactors(const HelmholtzTemperatureTerms& terms, double rho) {
    constexpr AdditionalTerm term = kAdditional[m];
    AdditionalFactors f;
    f.value = 0.0;
    if (!terms.additionalLive[m]) return f;
    f.delta = reducedDensity(term, rho);
    f.deltaK = intPower(f.delta, term.k);
    const double exponent = -term.alpha * f.deltaK - terms.additionalBetaTau2[m];
    // Far from its centre the term is exactly zero in double precision; skipping it there
    // leaves every sum bit for bit as it was and spares the slow underflow path of exp.
    if (exponent < kExpUnderflow) return f;
    f.value = term.g * intPower(f.delta, term.l) * std::exp(exponent);
    f.fD = (term.l - term.alpha * term.k * f.deltaK) / (term.rhoM * f.delta);
    f.fDD = f.fD * f.fD + ((1 - term.k) * term.k * term.alpha * f.deltaK - term.l) /
                              ((term.rhoM * term.rhoM) * (f.delta * f.delta));
    return f;
}

AdditionalFactors additionalFactors(const HelmholtzTemperatureTerms& terms, int m, double rho) {
    switch (m) {
        case 0:
            return additionalFactors<0>(terms, rho);
        case 1:
            return additionalFactors<1>(terms, rho);
        case 2:
            return additionalFactors<2>(terms, rho);
        default:
            return additionalFactors<3>(terms, rho);
    }
}

// The terms of evalTemperatureTerms, computed afresh.
void computeTemperatureTerms(double T, HelmholtzTemperatureTerms& state) {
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
    // Unrolled, the weights l and l (l + 1) times each coefficient are constants.
#pragma GCC unroll 9
    for (int k = 0; k < 9; ++k) {
        double c = 0.0, cl = 0.0, cll = 0.0;
#pragma GCC unroll 6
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

    for (int m = 0; m < 4; ++m) {
        const AdditionalTerm& term = kAdditional[m];
        const double tauM = (T - term.Tm) / term.Tm;
        state.additionalBetaTau2[m] = term.beta * (tauM * tauM);
        // The density part of the exponent, -alpha delta^k with k even, is never positive.
        state.additionalLive[m] = !(-state.additionalBetaTau2[m] < kExpUnderflow);
        state.additionalT[m] = -2.0 * term.beta * tauM / term.Tm;
        state.additionalTT[m] =
            (4.0 * (term.beta * term.beta) * (tauM * tauM) - 2.0 * term.beta) / (term.Tm * term.Tm);
    }
    state.T = T;
}

// The temperature terms of the last few temperatures evaluated on this thread. The solvers
// come back to the same temperature again and again (a state, its pressure neighbour, the
// saturation there), and the terms cost two logarithms and three polynomial series each time.
struct TemperatureMemo {
    static constexpr int size = 4;
    HelmholtzTemperatureTerms entries[size];
    int filled = 0;
    int next = 0;
};
thread_local TemperatureMemo temperatureMemo;

}  // namespace

void evalTemperatureTerms(double T, HelmholtzState& state) {
    TemperatureMemo& memo = temperatureMemo;
    HelmholtzTemperatureTerms& terms = state;
    for (int i = 0; i < memo.filled; ++i) {
        if (memo.entries[i].T == T) {
            terms = memo.entries[i];
            return;
        }
    }
    computeTemperatureTerms(T, terms);
    memo.entries[memo.next] = terms;
    memo.next = (memo.next + 1) % TemperatureMemo::size;
    if (memo.filled < TemperatureMemo::size) ++memo.filled;
}

namespace {

// The density slopes of the energy at (T, rho), dA/drho and d2A/drho2, which are all that the
// pressure and its density derivative need, with the pieces the other derivatives build on.
struct DensitySlopes {
    double yD, z;  // base function: dy/drho = b/4 and z = 1 - y
    ZSlopes zs;
    double wD;
    double e, q;    // residual: exp(-rho) and q = 1 - exp(-rho)
    double s1, s2;  // Horner sums of C_k q^(k-1) and (k-1) C_k q^(k-2)
    AdditionalFactors additional[4];
    double aD, aDD;
};

DensitySlopes densitySlopes(double T, double rho, const HelmholtzTemperatureTerms& state) {
    DensitySlopes d;
    // Base function, R T W(T, rho) with W = Z(y) + rho (B - gamma b) + ln(rho R T / p0).
    d.yD = state.b / 4.0;
    d.z = 1.0 - d.yD * rho;
    d.zs = zSlopes(d.z);
    d.wD = d.zs.z1 * d.yD + (state.B - gamma * state.b) + 1.0 / rho;
    const double wDD = d.zs.z2 * d.yD * d.yD - 1.0 / (rho * rho);
    d.aD = R * T * d.wD;
    d.aDD = R * T * wDD;

    // Residual polynomial in q = 1 - exp(-rho), Horner's rule from k = 9 down to 1.
    d.e = std::exp(-rho);
    d.q = 1.0 - d.e;
    d.s1 = 0.0;
    d.s2 = 0.0;
    for (int k = 8; k >= 0; --k) {
        d.s1 = d.s1 * d.q + state.ckRaw[k];
        if (k >= 1) d.s2 = d.s2 * d.q + k * state.ckRaw[k];
    }
    d.aD += d.s1 * d.e;
    d.aDD += d.s2 * d.e * d.e - d.s1 * d.e;

    // The four terms in order, each with its constants known to the compiler.
    const auto add = [&]<int m>() {
        const AdditionalFactors& t = d.additional[m] = additionalFactors<m>(state, rho);
        if (t.value == 0.0) return;
        d.aD += t.value * t.fD;
        d.aDD += t.value * t.fDD;
    };
    add.operator()<0>();
    add.operator()<1>();
    add.operator()<2>();
    add.operator()<3>();
    return d;
}

double pressureOf(double rho, double aD) {
    return rho * rho * aD;
}

double pressureSlopeOf(double rho, double p, double aDD) {
    return 2.0 * p / rho + rho * rho * aDD;
}

}  // namespace

void evalPressureTerms(double T, double rho, HelmholtzState& state) {
    const DensitySlopes d = densitySlopes(T, rho, state);
    state.aD = d.aD;
    state.aDD = d.aDD;
    state.p = pressureOf(rho, state.aD);
    state.pD = pressureSlopeOf(rho, state.p, state.aDD);
}

void evalDensityTerms(double T, double rho, HelmholtzState& state) {
    const DensitySlopes d = densitySlopes(T, rho, state);
    // Base function: the temperature derivatives through dy/dT = rho (db/dT) / 4.
    const double yT = rho * state.bT / 4.0;
    const double yDT = state.bT / 4.0;
    const double yTT = rho * state.bTT / 4.0;
    const ZSlopes& z = d.zs;
    const double w = zValue(d.z) + rho * (state.B - gamma * state.b) + std::log(rho * R * T / p0);
    const double wT = z.z1 * yT + rho * (state.BT - gamma * state.bT) + 1.0 / T;
    const double wTT =
        z.z2 * yT * yT + z.z1 * yTT + rho * (state.BTT - gamma * state.bTT) - 1.0 / (T * T);
    const double wDT = z.z2 * d.yD * yT + z.z1 * yDT + (state.BT - gamma * state.bT);
    double a = R * T * w;
    double aT = R * w + R * T * wT;
    double aTT = 2.0 * R * wT + R * T * wTT;
    double aDT = R * d.wD + R * T * wDT;

    // Residual polynomial.
    const double q = d.q;
    double s0 = 0.0, s0T = 0.0, s0TT = 0.0, s1T = 0.0;
    for (int k = 8; k >= 0; --k) {
        s0 = s0 * q + state.ck[k];
        s0T = s0T * q + state.ckT[k];
        s0TT = s0TT * q + state.ckTT[k];
        s1T = s1T * q + state.ckRawT[k];
    }
    a += s0 * q;
    aT += s0T * q;
    aTT += s0TT * q;
    aDT += s1T * d.e;

    for (int m = 0; m < 4; ++m) {
        const AdditionalFactors& t = d.additional[m];
        if (t.value == 0.0) continue;
        a += t.value;
        aT += t.value * state.additionalT[m];
        aTT += t.value * state.additionalTT[m];
        aDT += t.value * (t.fD * state.additionalT[m]);
    }

    state.a = a + state.aId;
    state.aT = aT + state.aIdT;
    state.aTT = aTT + state.aIdTT;
    state.aD = d.aD;
    state.aDD = d.aDD;
    state.aDT = aDT;

    const double rho2 = rho * rho;
    state.p = pressureOf(rho, state.aD);
    state.pT = rho2 * state.aDT;
    state.pD = pressureSlopeOf(rho, state.p, state.aDD);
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
    const double zBase = 1.0 - yD * rho;
    const ZSlopes z = zSlopes(zBase);
    const double z3 = zThird(zBase);
    const double wDD = z.z2 * yD * yD - 1.0 / (rho * rho);
    const double wDDD = z3 * yD * yD * yD + 2.0 / (rho * rho * rho);
    const double wDT = z.z2 * yD * yT + z.z1 * yDT + (state.BT - gamma * state.bT);
    const double wDDT = z3 * yD * yD * yT + 2.0 * z.z2 * yD * yDT;
    const double wDTT = z3 * yD * yT * yT + z.z2 * (yD * yTT + 2.0 * yT * yDT) + z.z1 * yDTT +
                        (state.BTT - gamma * state.bTT);
    const double wTT =
        z.z2 * yT * yT + z.z1 * yTT + rho * (state.BTT - gamma * state.bTT) - 1.0 / (T * T);
    const double wTTT = z3 * yT * yT * yT + 3.0 * z.z2 * yT * yTT + z.z1 * yTTT +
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

    for (int m = 0; m < 4; ++m) {
        const AdditionalTerm& term = kAdditional[m];
        const AdditionalFactors t = additionalFactors(state, m, rho);
        if (t.value == 0.0) continue;
        const double fT = state.additionalT[m], fTT = state.additionalTT[m];
        const double Tm2 = term.Tm * term.Tm;
        const double rhoM2 = term.rhoM * term.rhoM;
        const double fTTT = fT * fT * fT + 3.0 * fT * (-2.0 * term.beta / Tm2);
        // Third logarithmic derivative in delta of delta^l exp(-alpha delta^k); the second
        // is (fDD - fD^2) rhoM^2.
        const double psi3 =
            (2.0 * term.l - term.alpha * term.k * (term.k - 1) * (term.k - 2) * t.deltaK) /
            (t.delta * t.delta * t.delta);
        const double fDDD =
            t.fD * t.fD * t.fD + 3.0 * t.fD * (t.fDD - t.fD * t.fD) + psi3 / (rhoM2 * term.rhoM);
        aDDD += t.value * fDDD;
        aDDT += t.value * t.fDD * fT;
        aDTT += t.value * t.fD * fTT;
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
