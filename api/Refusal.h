#pragma once

#include <cmath>
#include <string>

#include "api/PressureUnit.h"

namespace brinovex {

// The checks every user-level question starts with: temperatures in °C at or above absolute
// zero, pressures in bar above zero, salinities in wt.% NaCl from 0 to 100, all finite. Each
// returns why a value is no answer to the question, or an empty string.
class Refusal {
  public:
    static std::string temperature(double tC, const char* name = "temperature");
    // A pressure in bar, said in the unit the user works in.
    static std::string pressure(double pBar, const char* name = "pressure",
                                PressureUnit unit = {});
    static std::string salinity(double wt, const char* name = "salinity");

    // The reason for a model answer that is not a finite number.
    static std::string unlessFinite(double value, const char* what);

    // A number in a reason: general notation with 6 significant digits.
    static std::string number(double value);
    // A pressure in bar in a reason, said in the unit the user works in: "176.126 bar",
    // "17.6126 MPa".
    static std::string pressureIn(double pBar, PressureUnit unit);
};

}  // namespace brinovex
