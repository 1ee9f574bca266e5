#include "water/SaturationSolver.h"

#include <cmath>

#include "water/Helmholtz.h"

namespace brinovex {

namespace {

constexpr double kCriticalTemperature = 647.126;  // K
constexpr double kCriticalDensity = 0.32189;      // g/cm3
// Above this temperature the equilibrium iteration no longer separates the phases
// reliably and the scaled estimate takes over.
constexpr double kScaledAboveT = 646.303775;       // K
constexpr double kNearCriticalAboveP = 21.839129;  // MPa, saturation pressure at 646.303775 K
constexpr double kPressureMismatch = 1e-6;
constexpr double kGibbsMismatch = 1e-8;
constexpr int kEquilibriumLimit = 20;

constexpr double kVaporPressure[8] = {-7.8889166, 2.5514255, -6.716169,  33.239495,
                                      -105.38479, 174.35319, -148.39348, 48.631602};

// Reduced specific volumes of the saturated phases: polynomials in theta - 0.42198... up
// to 623.15 K, in (1 - theta)^(1/4) above, where the coexistence curve flattens.
constexpr double kLiquidLow[11] = {0.3155901296, -0.03592060636, 2.396625841, -36.39240662,
                                   413.6745246,  -2911.342409,   12844.66533, -35543.55367,
                                   59925.07856,  -56266.61248,   22585.58};
constexpr double kVaporLow[11] = {11.08333753,  -44.64350654, 121.0778198,  -278.5153762,
                                  327.9464497,  1462.514145,  -11593.55916, 38922.19673,
                                  -73229.67131, 74466.37149,  -31962.35787};
constexpr double kLiquidHigh[10] = {1.0,          0.643432247, -25.98811457, 192.8271795,
                                    -947.6312526, 3190.638964, -6805.842363, 8088.134131,
                                    -4034.574025, 0.0};
constexpr double kVaporHigh[10] = {1.000000272,  4.026415669, -129.9023268, 1867.667009,
                                   -13845.24815, 61824.71587, -171560.6251, 290312.0606,
                                   -274292.5181, 111202.097};

template <int N>
double horner(const double (&c)[N], double x) {
    double sum = 0.0;
    for (int i = N - 1; i >= 0; --i) sum = sum * x + c[i];
    return sum;
}

double reducedGibbsMismatch(const SaturationSolution& solution, double T) {
    return std::fabs(solution.liq.g - solution.vap.g) / (kGasConstant * T);
}

}  // namespace

AuxVaporPressure auxVaporPressure(double T) {
    AuxVaporPressure result;
    if (T > 314.0) {
        const double theta = T / 647.25;
        const double w = std::sqrt(std::fabs(1.0 - theta));
        double sum = 0.0, weighted = 0.0;
        for (int i = 7; i >= 0; --i) {
            sum = sum * w + kVaporPressure[i];
            weighted = weighted * w + kVaporPressure[i] * (i + 2) / 2.0;
        }
        const double E = std::fabs(1.0 - theta) / theta * sum;
        result.p = 22.093 * std::exp(E);
        result.dpdT = -result.p * (weighted + E) / T;
    } else {
        const double L = 6.3573118 - 8858.843 / T + 607.56335 * std::pow(T, -0.6);
        result.p = 0.1 * std::exp(L);
        result.dpdT = result.p * (8858.843 / T - 0.6 * 607.56335 * std::pow(T, -0.6)) / T;
    }
    return result;
}

double auxSatTemperature(double p) {
    const double y = std::log(p) + 2.302585;
    double T = 372.83 + 27.7589 * y + 2.3819 * (y * y) + 0.24834 * (y * y * y) +
               0.0193855 * (y * y * y * y);
    for (int i = 0; i < 9; ++i) {
        if (T < 273.15) {
            T = 273.15;
        } else if (T > kCriticalTemperature) {
            T = kCriticalTemperature;
        }
        const AuxVaporPressure aux = auxVaporPressure(T);
        if (std::fabs(1.0 - aux.p / p) < 1e-5) break;
        T = T - (aux.p - p) / aux.dpdT;
    }
    return T;
}

void auxSatDensities(double T, double& rhoL, double& rhoV) {
    const double theta = T / 647.3;
    double vL, vV;
    if (T <= 623.15) {
        const double x = theta - 0.4219836242854936;
        vL = horner(kLiquidLow, x);
        vV = std::exp(horner(kVaporLow, x));
    } else {
        const double w = std::pow(1.0 - theta, 0.25);
        vL = horner(kLiquidHigh, w);
        vV = horner(kVaporHigh, w);
    }
    rhoL = 1.0 / (3.17 * vL);
    rhoV = 1.0 / (3.17 * vV);
}

void nearCriticalSaturation(double T, SaturationSolution& solution) {
    evalTemperatureTerms(T, solution.vap);
    // Coexistence curve of the scaled form, symmetric about the critical density, with
    // the critical exponent beta = 0.325.
    const double w = 0.657128 * std::pow(1.0 - T / kCriticalTemperature, 0.325);
    solution.T = T;
    solution.rhoL = kCriticalDensity + w;
    solution.rhoV = kCriticalDensity - w;
    evalDensityTerms(T, solution.rhoL, solution.vap);
    solution.liq = solution.vap;
    evalDensityTerms(T, solution.rhoV, solution.vap);
    solution.p = 0.4 * solution.liq.p + 0.6 * solution.vap.p;
}

namespace {

// The last saturation solutions by temperature on this thread, shared by every water model of
// a calculation: the pressure search on the liquid branch solves t and t - 0.01 K in every
// bisection step, and each owner's water model solves the saturation at the temperatures it
// is updated to. A solution depends on T alone, so a remembered one is the one solved again.
struct SaturationMemo {
    static constexpr int size = 8;
    SaturationSolution entries[size];
    int filled = 0;
    int next = 0;
};
thread_local SaturationMemo saturationMemo;

void equilibriumAtT(double T, SaturationSolution& solution);

}  // namespace

void solveSaturationT(double T, SaturationSolution& solution) {
    SaturationMemo& memo = saturationMemo;
    for (int i = 0; i < memo.filled; ++i) {
        if (memo.entries[i].T == T) {
            solution = memo.entries[i];
            return;
        }
    }
    equilibriumAtT(T, solution);
    memo.entries[memo.next] = solution;
    memo.next = (memo.next + 1) % SaturationMemo::size;
    if (memo.filled < SaturationMemo::size) ++memo.filled;
}

namespace {

void equilibriumAtT(double T, SaturationSolution& solution) {
    if (T > kScaledAboveT) {
        nearCriticalSaturation(T, solution);
        return;
    }
    solution.T = T;
    evalTemperatureTerms(T, solution.liq);
    solution.vap = solution.liq;
    double rhoL, rhoV;
    auxSatDensities(T, rhoL, rhoV);
    HelmholtzState& liq = solution.liq;
    HelmholtzState& vap = solution.vap;
    for (int i = 0; i < kEquilibriumLimit; ++i) {
        evalDensityTerms(T, rhoL, liq);
        evalDensityTerms(T, rhoV, vap);
        const double dg = reducedGibbsMismatch(solution, T);
        if (std::fabs(1.0 - vap.p / liq.p) < kPressureMismatch && dg < kGibbsMismatch) break;
        // Pressure of equal Helmholtz-energy change across the two volumes (the Maxwell
        // construction); each phase takes one Newton step toward it.
        const double pm = (liq.f - vap.f) / (1.0 / rhoV - 1.0 / rhoL);
        rhoL = rhoL - (liq.p - pm) / liq.pD;
        rhoV = rhoV - (vap.p - pm) / vap.pD;
    }
    solution.rhoL = rhoL;
    solution.rhoV = rhoV;
    solution.p = (liq.p + vap.p) / 2.0;
}

}  // namespace

void solveSaturationP(double p, SaturationSolution& solution) {
    if (p > kNearCriticalAboveP) {
        if (p < 22.05485) {
            double T = kCriticalTemperature;
            for (int i = 0; i < 10; ++i) {
                nearCriticalSaturation(T, solution);
                const double delta = solution.p - p;
                if (std::fabs(delta) <= 1e-6) break;
                T = T - delta / auxVaporPressure(T).dpdT;
            }
            solution.T = T;
        } else {
            // Above 22.05485 MPa the scaled pressure is flat to within a tenth of a
            // millikelvin of the critical temperature: bisection.
            double lower = 647.1259, upper = kCriticalTemperature;
            for (int i = 0; i < 20; ++i) {
                const double T = (lower + upper) / 2.0;
                nearCriticalSaturation(T, solution);
                if (solution.p <= p) {
                    lower = T;
                } else {
                    upper = T;
                }
                if (std::fabs(solution.p - p) <= 1e-6) break;
            }
        }
        return;
    }

    double T = auxSatTemperature(p);
    double rhoL, rhoV;
    auxSatDensities(T, rhoL, rhoV);
    HelmholtzState& liq = solution.liq;
    HelmholtzState& vap = solution.vap;
    for (int i = 0; i < kEquilibriumLimit; ++i) {
        evalTemperatureTerms(T, liq);
        vap = liq;
        evalDensityTerms(T, rhoL, liq);
        evalDensityTerms(T, rhoV, vap);
        const double dg = reducedGibbsMismatch(solution, T);
        if (std::fabs(1.0 - liq.p / p) < kPressureMismatch &&
            std::fabs(1.0 - vap.p / p) < kPressureMismatch && dg < kGibbsMismatch) {
            break;
        }
        // Clapeyron step in temperature from the Gibbs mismatch at the given pressure,
        // then each density follows along its own isobar.
        const double dT = (liq.f - vap.f + p * (1.0 / rhoL - 1.0 / rhoV)) / (liq.s - vap.s);
        T = T + dT;
        rhoL = rhoL + (p - liq.p - liq.pT * dT) / liq.pD;
        rhoV = rhoV + (p - vap.p - vap.pT * dT) / vap.pD;
    }
    solution.T = T;
    solution.rhoL = rhoL;
    solution.rhoV = rhoV;
    solution.p = p;
}

}  // namespace brinovex
