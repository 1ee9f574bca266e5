#pragma once

#include <functional>
#include <string>

#include "calculator/InclusionModels.h"
#include "calculator/InclusionResult.h"

namespace brinovex {

// The isochore of an inclusion: pressures along its line of constant molar volume and
// composition, from the homogenization point upwards in steps of 1 °C, by explicit Euler
// steps of dP/dT = -(dV/dT)/(dV/dP). Stops at 900 °C or before a pressure above 5000 bar.
//
// An Euler row is kept where it is sound: finite, not below the row before it, and with the
// fluid there within 0.02 % of the inclusion's molar volume (about 5 bar in a liquid, so that a
// row and the constant-volume pressure at its temperature agree to the printed digits that
// matter). Where a step misbehaves (a drift that has grown too large, a step of the wrong sign)
// the row is instead the pressure that holds the inclusion's volume at the new temperature,
// found by bisection; where no such pressure exists at or above the previous row's, the table
// ends there and the ending says why. Reaching 5000 bar is the table's end, not a failure.
class Isochore {
  public:
    static constexpr double step = 1.0;                // °C
    static constexpr double lastTemperature = 900.0;   // °C
    static constexpr double highestPressure = 5000.0;  // bar
    static constexpr double volumeTolerance = 2e-4;    // relative, for keeping an Euler row

    enum class Reason {
        complete,         // reached 900 °C or the row above 5000 bar, or never started
        stoppedBySink,    // the receiver of the rows asked to stop
        noSoundPressure,  // no pressure at the next temperature holds the volume
    };
    struct Ending {
        Reason reason = Reason::complete;
        double t = 0.0;  // °C, the temperature at which no sound pressure was found
    };

    // Hands every row to `row` as it is produced; a row that returns false ends the table.
    static Ending trace(InclusionModels& models, const InclusionResult& start,
                        const std::function<bool(double t, double p)>& row);

    // Why a table ended early, in one sentence without a final stop; empty when it did not.
    static std::string describe(const Ending& ending);

    // The pressure (bar) on the isochore at exactly the temperature t (°C), where the fluid
    // has the inclusion's molar volume: NaN below the homogenization temperature or where no
    // pressure holds that volume, +inf where it would take more than 5000 bar.
    static double pressureAt(InclusionModels& models, const InclusionResult& start, double t);
    // Its inverse: the temperature (°C) at which the isochore reaches the pressure p (bar):
    // NaN below the homogenization pressure, +inf beyond 900 °C or 5000 bar.
    static double temperatureAt(InclusionModels& models, const InclusionResult& start, double p);

  private:
    static double startVolume(InclusionModels& models, const InclusionResult& start);
    static double constantVolumePressure(InclusionModels& models, double v0, double lowest);
};

}  // namespace brinovex
