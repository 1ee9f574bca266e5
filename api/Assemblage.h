#pragma once

#include <limits>
#include <string>

namespace brinovex {

// A fluid-inclusion assemblage: inclusions trapped at the same time, judged together. Collects
// the results of its members one by one; refused and unreadable members are counted but enter
// no statistic. The homogenization temperatures of an assemblage trapped as one homogeneous
// fluid and unchanged since agree within a narrow range; a wider range flags necking, leakage
// or heterogeneous trapping.
class Assemblage {
  public:
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    static constexpr double defaultMaxThRange = 15.0;  // °C

    // Mean, sample standard deviation, minimum and maximum of one quantity over the members with
    // results (standard deviation NaN for fewer than two).
    struct Statistic {
        int n = 0;
        double mean = nan;
        double sd = nan;
        double min = nan;
        double max = nan;

        void add(double value);

      private:
        double sum_ = 0.0;
        double sumOfSquares_ = 0.0;  // of deviations from the first value, for accuracy
        double first_ = nan;
    };

    std::string name;
    int withResults = 0;
    int refused = 0;
    int errors = 0;
    Statistic th;        // °C, total homogenization
    Statistic salinity;  // wt.% NaCl
    Statistic density;   // g/cm3
    Statistic ph;        // bar, homogenization pressure
    Statistic trapP;     // bar, trapping pressures where a trapping temperature was given

    // One member with a result: Th (°C), salinity (wt.%), density (g/cm3), homogenization
    // pressure (bar), and the trapping pressure (bar) or NaN.
    void addResult(double tH, double wt, double rho, double pH, double trappingPressure);
    void addRefused() { ++refused; }
    void addError() { ++errors; }

    // The homogenization temperatures lie within maxThRange (°C) of each other; false also for
    // an assemblage without results.
    bool consistent(double maxThRange = defaultMaxThRange) const;
};

}  // namespace brinovex
