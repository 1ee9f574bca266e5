// A liquid brine behaves as a liquid at every state the models answer for: from its bubble
// pressure (the three-phase pressure where it is halite-saturated) up to 5000 bar its density
// never falls as the pressure rises, its compressibility is a liquid's, its volume is
// continuous in temperature, and its enthalpy and heat capacity are a liquid's. The low-pressure
// end of this ladder, where concentrated brines near boiling homogenize (Ph 0.03 to 16 bar), is
// where the volume correlation needs its continuation in pressure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/Composition.h"
#include "calculator/TwoPhaseDensity.h"

namespace brinovex {
namespace {

using Phase = InclusionModels::Phase;

struct LiquidState {
    double rho;    // kg/m3
    double kappa;  // 1/bar, isothermal compressibility -(dV/dP)/V
    double h;      // J/kg
    double cp;     // J/(kg K)
};

LiquidState liquidAt(InclusionModels& models, double t, double p, double x) {
    models.T = t;
    models.P = p;
    models.X = x;
    const double rho = models.mixtureDensity(Phase::liquid);
    return {rho, -models.mixture.dvdp / models.mixture.v, models.mixture.h(), models.mixture.cp()};
}

// The lowest pressure at which the brine is one liquid at t: its bubble pressure, or the
// three-phase pressure where it is saturated in halite there. NaN where it has none.
double lowestLiquidPressure(double t, double x) {
    InclusionModels models;
    models.T = t;
    models.vlh.Update();
    const double threePhase = models.vlh.p;
    models.P = threePhase;
    models.liquidus.Update();
    if (x >= models.liquidus.x) return threePhase;
    models.X = x;
    const auto bubble = TwoPhaseDensity::toLiquid(models, t);
    if (bubble.outcome != TwoPhaseDensity::Outcome::completed) return NAN;
    return bubble.inclusion.p;
}

// Pure water's compressibility at (t, p), 1/bar: the yardstick of a liquid's.
double waterCompressibility(double t, double p) {
    InclusionModels water;
    return liquidAt(water, t, p, 0.0).kappa;
}

TEST(LiquidSweep, DensityRisesWithPressureWithALiquidsCompressibilityAndEnthalpy) {
    const double salinities[] = {0.0, 0.5, 2.0, 5.0, 8.0, 10.0, 15.0, 20.0, 23.0, 24.5, 26.0, 28.0};
    const double temperatures[] = {0.5,   5.0,   15.0,  25.0,  40.0,  60.0,  75.0,  90.0,  110.0,
                                   130.0, 150.0, 175.0, 200.0, 225.0, 250.0, 300.0, 350.0, 370.0};
    for (const double S : salinities) {
        const double x = Composition::moleFraction(S);
        for (const double t : temperatures) {
            const double lowest = lowestLiquidPressure(t, x);
            if (!std::isfinite(lowest)) continue;
            // A ladder from a hair above the bubble pressure, dense where the correlation needs
            // its continuation, to 5000 bar.
            std::vector<double> ladder;
            for (double p = lowest * 1.0001; p < 5000.0; p *= p < 20.0 ? 1.15 : 1.6) {
                ladder.push_back(p);
            }
            ladder.push_back(5000.0);
            InclusionModels models;
            double previousRho = 0.0;
            for (const double p : ladder) {
                std::ostringstream what;
                what << S << " wt.% at " << t << " C, " << p << " bar";
                const LiquidState s = liquidAt(models, t, p, x);
                ASSERT_TRUE(std::isfinite(s.rho) && s.rho > 0.0) << what.str();
                EXPECT_GE(s.rho, previousRho) << what.str();
                previousRho = s.rho;
                if (t < 250.0) {
                    const double kw = waterCompressibility(t, p);
                    EXPECT_GT(s.kappa, 0.0) << what.str();
                    EXPECT_LE(s.kappa, 3.0 * kw) << what.str();
                }
                if (t < 300.0 && p < 1000.0) {
                    // A liquid's enthalpy: about 4.2 kJ/(kg K) above 0 C for water, less for
                    // brines; steam would be above 2.5 MJ/kg.
                    EXPECT_LT(s.h, 1.45e6) << what.str();
                    EXPECT_GT(s.cp, 2400.0) << what.str();
                    EXPECT_LT(s.cp, 5500.0) << what.str();
                }
            }
        }
    }
}

TEST(LiquidSweep, VolumeIsContinuousInTemperatureAlongAnIsobar) {
    const double salinities[] = {0.5, 5.0, 10.0, 15.0, 20.0, 23.0, 26.0};
    const double pressures[] = {1.0, 10.0, 100.0};
    for (const double S : salinities) {
        const double x = Composition::moleFraction(S);
        InclusionModels models[3];
        double previousRho[3] = {NAN, NAN, NAN};
        double previousStep[3] = {NAN, NAN, NAN};
        // Steps of 0.5 K: a liquid's density changes by less than 0.5 % in one, and by nearly
        // the same in the next, so a step far from its neighbours is a jump.
        for (double t = 1.0; t < 370.0; t += 0.5) {
            const double lowest = lowestLiquidPressure(t, x);
            for (int i = 0; i < 3; ++i) {
                const double p = pressures[i];
                if (!(p > lowest)) continue;
                const double rho = liquidAt(models[i], t, p, x).rho;
                std::ostringstream what;
                what << S << " wt.% at " << p << " bar, " << t << " C";
                if (std::isfinite(previousRho[i])) {
                    const double step = rho - previousRho[i];
                    EXPECT_LT(std::fabs(step), 0.005 * rho) << what.str();
                    if (std::isfinite(previousStep[i])) {
                        EXPECT_LT(std::fabs(step - previousStep[i]),
                                  std::max(0.02, 0.3 * std::fabs(previousStep[i])))
                            << what.str() << ": " << previousStep[i] << " then " << step;
                    }
                    previousStep[i] = step;
                }
                previousRho[i] = rho;
            }
        }
    }
}

}  // namespace
}  // namespace brinovex
