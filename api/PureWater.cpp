#include "api/PureWater.h"

#include <memory>

#include "api/Refusal.h"
#include "phaserelations/WaterCriticalPoint.h"
#include "water/Prop.h"
#include "water/Saturation.h"
#include "water/StateFromTp.h"

namespace brinovex {

namespace {

constexpr double kelvin = 273.15;
constexpr double paPerBar = 1e5;
constexpr double triplePointPressure = 0.00611657;  // bar

struct Record {
    Prop* prop = newProp('T', 'p', 0);
    ~Record() { deleteProp(prop); }
};

PureWater::Saturation fromRecords(const Record& liquid, const Record& vapour) {
    PureWater::Saturation s;
    if (liquid.prop->error || vapour.prop->error) {
        s.refusal = "the saturation of water could not be solved here";
        return s;
    }
    s.temperature = liquid.prop->T - kelvin;
    s.pressure = liquid.prop->p / paPerBar;
    s.liquidDensity = liquid.prop->d * 0.001;
    s.vapourDensity = vapour.prop->d * 0.001;
    return s;
}

}  // namespace

PureWater::Density PureWater::at(double tC, double pBar, PressureUnit unit) {
    Density d;
    d.refusal = Refusal::temperature(tC);
    if (d.refusal.empty()) d.refusal = Refusal::pressure(pBar, "pressure", unit);
    if (!d.refusal.empty()) return d;
    Record state;
    stateFromTp(tC + kelvin, pBar * paPerBar, 500.0, 1e-8, state.prop);
    if (state.prop->error) {
        d.refusal = "water at " + Refusal::number(tC) + " C and " + Refusal::pressureIn(pBar, unit) +
                    " is ice, on its saturation curve, or outside the equation of state's "
                    "range (260 to 2500 K, up to " + Refusal::pressureIn(30000.0, unit) + ")";
        return d;
    }
    d.density = state.prop->d * 0.001;
    if (tC >= WaterCriticalPoint::Tcrit) {
        d.phase = "supercritical fluid";
    } else {
        d.phase = state.prop->d > 321.89 ? "liquid" : "vapour";
    }
    return d;
}

PureWater::Saturation PureWater::saturationAtTemperature(double tC) {
    Saturation s;
    s.refusal = Refusal::temperature(tC);
    if (!s.refusal.empty()) return s;
    if (tC < WaterCriticalPoint::Ttriple || tC > WaterCriticalPoint::Tcrit) {
        s.refusal = "water boils only between its triple point (0.01 C) and its critical point "
                    "(373.976 C)";
        return s;
    }
    Record liquid, vapour;
    saturationAtT(tC + kelvin, liquid.prop, vapour.prop);
    return fromRecords(liquid, vapour);
}

PureWater::Saturation PureWater::saturationAtPressure(double pBar, PressureUnit unit) {
    Saturation s;
    s.refusal = Refusal::pressure(pBar, "pressure", unit);
    if (!s.refusal.empty()) return s;
    if (pBar < triplePointPressure || pBar > WaterCriticalPoint::Pcrit) {
        // The triple-point pressure to the three digits a reason needs.
        s.refusal = "water boils only between its triple-point pressure (" +
                    Refusal::pressureIn(0.00612, unit) + ") and its critical pressure (" +
                    Refusal::pressureIn(WaterCriticalPoint::Pcrit, unit) + ")";
        return s;
    }
    Record liquid, vapour;
    saturationAtP(pBar * paPerBar, liquid.prop, vapour.prop);
    return fromRecords(liquid, vapour);
}

}  // namespace brinovex
