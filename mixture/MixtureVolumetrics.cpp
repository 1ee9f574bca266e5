#include "mixture/MixtureVolumetrics.h"

#include <cmath>
#include <limits>

#include "water/Saturation.h"

namespace brinovex {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

constexpr double barToPa = 1e5;
// Critical temperature of water, K: from it upward the water model is supercritical and does not
// refresh its saturation records.
constexpr double waterCriticalTemperatureK = 647.126;

// Logarithmic extrapolation in pressure: second anchor and offset inside the logarithm, bar.
constexpr double anchorP2 = 1000.0;
constexpr double offsetP0 = 1000.0;
constexpr double logarithmicMinX = 0.1;

// Cubic extrapolation beyond boiling: pressure limit (bar), margin below the boiling point (K).
constexpr double cubicMaxP = 16.0;
constexpr double boilingMargin = 0.01;
constexpr double cubicMinX = 0.0001;

// Steps of the forward differences of the extrapolated volumes: K, bar, mole fraction.
constexpr double stepT = 0.01;
constexpr double stepP = 0.01;
constexpr double stepX = 0.00001;

}  // namespace

MixtureVolumetrics::MixtureVolumetrics(const double* tIn, const double* pIn, const double* xIn)
    : tIn(tIn),
      pIn(pIn),
      xIn(xIn),
      t(nan),
      p(nan),
      x(nan),
      v(nan),
      dvdt(nan),
      dvdp(nan),
      dvdx(nan),
      h(nan),
      cp(nan),
      tScaled(nan),
      pWater(nan),
      water(&tScaled, &pWater),
      vlh(&t),
      satLiqP(newProp('T', 'p', 0)),
      satVapP(newProp('T', 'p', 0)) {}

MixtureVolumetrics::~MixtureVolumetrics() {
    satVapP = deleteProp(satVapP);
    satLiqP = deleteProp(satLiqP);
}

void MixtureVolumetrics::Update() {
    if (*tIn == t && *pIn == p && *xIn == x) return;
    t = *tIn;
    p = *pIn;
    x = *xIn;

    scaled.Volume(t, p, x);
    tScaled = scaled.tv;
    pWater = p;

    const bool logarithmic = t > vlh.Tmax() && p < vlh.Pmax() && x > logarithmicMinX;
    bool cubic = false;
    if (!logarithmic && p < cubicMaxP) {
        water.Update();
        const double tSat = saturatedLiquidAtPWater()->T - water.tk0;
        cubic = tSat - boilingMargin <= scaled.tv && x > cubicMinX;
    }

    if (logarithmic) {
        forwardDifferences(&MixtureVolumetrics::logarithmicExtrapolation);
    } else if (cubic) {
        forwardDifferences(&MixtureVolumetrics::cubicExtrapolation);
    } else {
        water.Update();
        v = water.mw / water.base->d;
        dvdt = water.dvdt * scaled.dtvdt;
        dvdp = correlationDvdp();
        dvdx = water.dvdt * scaled.dtvdx;
    }
    enthalpy();
}

void MixtureVolumetrics::waterAt(double temperature, double pressure) {
    tScaled = temperature;
    pWater = pressure;
    water.Update();
}

// The water model refreshes its saturation records at its pressure only on its subcritical branch;
// above the critical temperature they would belong to some earlier pressure.
const Prop* MixtureVolumetrics::saturatedLiquidAtPWater() {
    if (tScaled + water.tk0 < waterCriticalTemperatureK) return water.satLiqP;
    saturationAtP(pWater * barToPa, satLiqP, satVapP);
    return satLiqP;
}

// Molar volume of water at (Tv, P), cm3/mol; leaves Tv's coefficients and water at that state.
double MixtureVolumetrics::correlationVolume(double temperature, double pressure,
                                             double composition) {
    scaled.Volume(temperature, pressure, composition);
    waterAt(scaled.tv, pressure);
    return water.mw / water.base->d;
}

// Pressure slope of the correlation volume, cm3/(mol bar): through Tv and directly, with water's
// dV/dP per pascal.
double MixtureVolumetrics::correlationDvdp() const {
    return water.dvdt * scaled.dtvdp + water.dvdp * barToPa;
}

// Below the pressure maximum of the three-phase curve a hot brine would map onto low-density water;
// its volume is instead continued from the correlation at Pmax by
//   V(P) = V1 + b (P - Pmax) + c (ln(P + P0) - ln(Pmax + P0)),
// which takes the correlation's value and slope at Pmax and its value at P2.
double MixtureVolumetrics::logarithmicExtrapolation(double temperature, double pressure,
                                                    double composition) {
    const double pMax = vlh.Pmax();
    const double v1 = correlationVolume(temperature, pMax, composition);
    const double s1 = correlationDvdp();
    const double v2 = correlationVolume(temperature, anchorP2, composition);
    const double l1 = std::log(pMax + offsetP0);
    const double l2 = std::log(anchorP2 + offsetP0);
    const double b = (v1 - v2 + s1 * (pMax + offsetP0) * (l2 - l1)) /
                     ((pMax - anchorP2) + (pMax + offsetP0) * (l2 - l1));
    const double c = (s1 - b) * (pMax + offsetP0);
    return v1 + b * (pressure - pMax) + c * (std::log(pressure + offsetP0) - l1);
}

// At low pressure a brine whose Tv lies beyond the boiling point of water stays liquid; its volume
// is a cubic in Tv through the saturated liquid's volume and slope at Ts.
double MixtureVolumetrics::cubicExtrapolation(double temperature, double pressure,
                                              double composition) {
    scaled.Volume(temperature, pressure, composition);
    const double tv = scaled.tv;
    waterAt(tv, pressure);
    const Prop* saturated = saturatedLiquidAtPWater();
    const double tS = saturated->T - water.tk0;
    const double rhoS = saturated->d;
    const double vS = water.mw / rhoS;
    // Temperature slope of the liquid density at saturation, kg/(m3 K), a function of P alone.
    const double g =
        151.142 - 151.848 * std::pow(pressure + 2.13768e-7, 0.000792594) - 0.00992859 * pressure;
    const double sS = -water.mw * g / (rhoS * rhoS);
    const double lambda = std::log10(pressure);
    const double o2 = 2.0125e-7 + 3.29977e-9 * std::exp(-4.31279 * lambda) - 1.17748e-7 * lambda +
                      7.58009e-8 * (lambda * lambda);
    return vS + sS * (tv - tS) + o2 * (tv * tv * tv - 3.0 * (tS * tS) * tv + 2.0 * (tS * tS * tS));
}

// The extrapolated volumes have no analytic derivatives; each shifted call is a complete
// evaluation, kept on the branch chosen for (t, p, x).
void MixtureVolumetrics::forwardDifferences(VolumeFunction volume) {
    v = (this->*volume)(t, p, x);
    dvdt = ((this->*volume)(t + stepT, p, x) - v) / stepT;
    dvdp = ((this->*volume)(t, p + stepP, x) - v) / stepP;
    dvdx = (v - (this->*volume)(t, p, x - stepX)) / stepX;
}

// Enthalpy of water at (Th, P); dTh/dT = q2 turns water's heat capacity into the brine's.
void MixtureVolumetrics::enthalpy() {
    scaled.Enthalpy(t, p, x);
    waterAt(scaled.th, p);
    h = water.base->h;
    cp = scaled.q2 * water.base->cp;
}

}  // namespace brinovex
