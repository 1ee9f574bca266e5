#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "phaserelations/VLLiquidBranch.h"
#include "phaserelations/WaterCriticalPoint.h"

namespace brinovex {
namespace {

// A liquid branch on its own watched temperature and pressure.
struct Branch {
    double t;
    double p;
    VLLiquidBranch branch{&t, &p};

    Branch(double t, double p) : t(t), p(p) { branch.Update(); }
    void at(double newT, double newP) {
        t = newT;
        p = newP;
        branch.Update();
    }
};

TEST(VLLiquidBranch, CheckValues) {
    const struct {
        double t, p;  // °C, bar
        double x, xTolerance;
        double dxdt, dxdtTolerance;  // 1/K; tolerance 0 leaves dxdt unchecked
        const char* reason;
    } cases[] = {
        {500.0, 400.0, 0.232, 5e-4, 0.00274, 5e-6, "check value, three-phase anchor"},
        {600.0, 500.0, 0.37, 5e-3, 0.00185, 5e-6, "check value, three-phase anchor"},
        {900.0, 800.0, 0.558, 5e-4, 0.00077, 5e-6, "check value, boiling-curve anchor"},
        {500.0, 300.0, 0.34146, 5e-6, 0.0, 0.0,
         "below the three-phase pressure: extrapolated beyond the halite-saturated liquid"},
    };
    for (const auto& c : cases) {
        Branch b(c.t, c.p);
        EXPECT_NEAR(b.branch.x, c.x, c.xTolerance) << c.reason << " at " << c.t << " °C";
        if (c.dxdtTolerance > 0.0) {
            EXPECT_NEAR(b.branch.dxdt, c.dxdt, c.dxdtTolerance) << c.reason << " at " << c.t;
        }
    }
}

TEST(VLLiquidBranch, CheckValuesOfTheInputs) {
    Branch middle(500.0, 400.0);
    EXPECT_NEAR(middle.branch.pv, 322.0, 0.5);
    EXPECT_NEAR(middle.branch.xs, 0.315, 5e-4);
    EXPECT_NEAR(middle.branch.g1, 0.000128, 5e-7);
    EXPECT_NEAR(middle.branch.g2, 1.48e-6, 5e-9);
    Branch high(900.0, 800.0);
    EXPECT_NEAR(high.branch.pb, 0.00276, 5e-6);
    EXPECT_NEAR(high.branch.dpbdt, 4.35e-5, 5e-8);
}

// At its ends the branch has the composition of the anchor it is built through. The
// temperatures at the limits of a range check which range they belong to.
enum class End { threePhase, critical, boiling, waterSaturation };

TEST(VLLiquidBranch, PassesThroughItsAnchors) {
    const struct {
        double t;  // °C
        End end;
        const char* reason;
    } cases[] = {
        {373.976, End::threePhase, "critical temperature of water: three-phase range"},
        {373.976, End::critical, "critical temperature of water: ends at pure water's Pcrit"},
        {500.0, End::threePhase, "halite-saturated liquid"},
        {500.0, End::critical, "critical point"},
        {700.0, End::threePhase, "halite-saturated liquid"},
        {800.7, End::threePhase, "NaCl triple point: still the three-phase range"},
        {800.7, End::critical, "critical point"},
        {900.0, End::boiling, "pure liquid NaCl at its boiling pressure"},
        {1000.0, End::critical, "critical point above the triple point"},
        {373.5, End::threePhase, "below the critical temperature of water"},
        {373.5, End::waterSaturation, "pure water on the bridge below the critical point"},
        {100.0, End::waterSaturation, "pure water at its saturation pressure"},
        {100.0, End::threePhase, "halite-saturated liquid below the critical point of water"},
        {250.0, End::waterSaturation, "pure water at its saturation pressure"},
        {250.0, End::threePhase, "halite-saturated liquid below the critical point of water"},
    };
    for (const auto& c : cases) {
        Branch b(c.t, 1.0);
        const VLLiquidBranch& r = b.branch;
        double pressure = 0.0, expected = 0.0;
        switch (c.end) {
            case End::threePhase:
                pressure = r.pv, expected = r.xs;
                break;
            case End::critical:
                pressure = r.pc, expected = r.xc;
                break;
            case End::boiling:
                pressure = r.pb, expected = 1.0;
                break;
            case End::waterSaturation:
                pressure = r.pw, expected = 0.0;
                break;
        }
        b.at(c.t, pressure);
        EXPECT_NEAR(r.x, expected, 1e-13) << c.reason << " at " << c.t << " °C, " << pressure;
    }
}

TEST(VLLiquidBranch, AboveTheCriticalPressureIsNotANumber) {
    for (const double t : {450.0, 700.0, 900.0}) {
        Branch b(t, 1.0);
        b.at(t, b.branch.pc + 1.0);
        EXPECT_TRUE(std::isnan(b.branch.x)) << t;
    }
}

// The branch composition written directly from its inputs, squares as squares: a second
// path to the value, and the function the slope is checked against.
struct Inputs {
    double pc, xc;  // critical point
    double pa, xa;  // low-pressure anchor: three-phase curve or boiling curve of NaCl
    double pw;      // saturation pressure of water, below its critical temperature
    double g1, g2;
};

double composition(bool belowWaterCritical, const Inputs& in, double p) {
    const double dc = in.pc - p;
    const double da = in.pc - in.pa;
    if (belowWaterCritical) {
        const double dw = in.pc - in.pw;
        const double g0 = (in.xa - in.g1 * (in.pw - in.pa) - in.g2 * (da * da - dw * dw)) /
                          (std::sqrt(da) - std::sqrt(dw));
        return g0 * (std::sqrt(dc) - std::sqrt(dw)) + in.g1 * (in.pw - p) +
               in.g2 * (dc * dc - dw * dw);
    }
    const double g0 = (in.xa - in.xc - in.g1 * da - in.g2 * da * da) / std::sqrt(da);
    return in.xc + g0 * std::sqrt(dc) + in.g1 * dc + in.g2 * dc * dc;
}

// The slope at constant pressure follows every input with the slope its model supplies:
// the critical pressure with its fitted slope (not the slope of the fitted pressure), the
// anchor composition with the liquidus slope at constant pressure. A plain difference of x
// in temperature differs from it by design; the reference is a central difference in which
// every input moves along its supplied slope.
TEST(VLLiquidBranch, SlopeMatchesCentralDifferenceAlongTheSuppliedSlopes) {
    const double states[][2] = {
        {250.0, 20.0},   {350.0, 150.0}, {373.5, 200.0},   {373.976, 200.0},
        {450.0, 350.0},  {500.0, 400.0}, {600.0, 500.0},   {780.0, 1200.0},
        {800.7, 1400.0}, {900.0, 800.0}, {1000.0, 1500.0},
    };
    const double h = 1e-3;  // K
    for (const auto& s : states) {
        Branch b(s[0], s[1]);
        const VLLiquidBranch& r = b.branch;
        const bool below = s[0] < WaterCriticalPoint::Tcrit;
        const bool boiling = s[0] > 800.7;
        const Inputs in{r.pc, r.xc, boiling ? r.pb : r.pv, boiling ? 1.0 : r.xs, r.pw, r.g1, r.g2};
        const Inputs slope{
            r.dpcdt, r.dxcdt, boiling ? r.dpbdt : r.dpvdt, boiling ? 0.0 : r.dxsdt, r.dpwdt,
            r.dg1dt, r.dg2dt};
        auto moved = [&](double dt) {
            return Inputs{in.pc + dt * slope.pc, in.xc + dt * slope.xc, in.pa + dt * slope.pa,
                          in.xa + dt * slope.xa, in.pw + dt * slope.pw, in.g1 + dt * slope.g1,
                          in.g2 + dt * slope.g2};
        };
        EXPECT_NEAR(composition(below, in, s[1]), r.x, 1e-13) << "identity at " << s[0];
        const double fd =
            (composition(below, moved(h), s[1]) - composition(below, moved(-h), s[1])) / (2 * h);
        EXPECT_NEAR(r.dxdt, fd, 1e-6 * std::fabs(fd)) << "finite difference at " << s[0];
    }
}

// The temperature functions as the correlation writes them, bit for bit: T squared before its
// coefficient multiplies it (multiplying the coefficient by T twice moves the last bit of g1
// at some of these temperatures).
TEST(VLLiquidBranch, TemperatureFunctionsAreTheCorrelation) {
    for (const double t : {300.0, 385.0, 450.0, 600.0, 900.0}) {
        Branch b(t, 100.0);
        const double g1 = 0.000219379 + 0.001465481 / (std::exp((t - 438.58) / 18.4508) + 1.0) -
                          5.6765e-10 * (t * t);
        const double g2 = 1.44951e-07 +
                          6.592089000000001e-06 / (std::exp((t - 384.904) / 7.07477) + 1.0) +
                          6.06896e-05 * std::exp(-0.00762859 * t);
        EXPECT_EQ(b.branch.g1, g1) << t;
        EXPECT_EQ(b.branch.g2, g2) << t;
    }
}

// The temperature functions' slopes are their exact derivatives.
TEST(VLLiquidBranch, TemperatureFunctionSlopesMatchCentralDifferences) {
    const double h = 1e-4;  // K
    for (const double t : {100.0, 385.0, 440.0, 600.0, 900.0}) {
        Branch minus(t - h, 100.0), plus(t + h, 100.0), mid(t, 100.0);
        EXPECT_NEAR(mid.branch.dg1dt, (plus.branch.g1 - minus.branch.g1) / (2 * h),
                    1e-7 * std::fabs(mid.branch.dg1dt))
            << t;
        EXPECT_NEAR(mid.branch.dg2dt, (plus.branch.g2 - minus.branch.g2) / (2 * h),
                    1e-7 * std::fabs(mid.branch.dg2dt))
            << t;
    }
}

}  // namespace
}  // namespace brinovex
